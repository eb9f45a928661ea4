#!/usr/bin/env python3
"""A game server gone wild, for the frame-flood drill.

  flood_relay.py PORT SERVER_PORT [SECONDS_BEFORE_FLOOD]

Stands between one client and the real game server and passes both streams
on. After SECONDS_BEFORE_FLOOD (default 3: the client is seated and dealt) it
sends every frame the server sent so far again and again, as fast as the
connection takes them, on top of the real stream. The frames are the real
server's own: nothing here knows their layout, only their size.
Prints how many bytes it flooded when the client goes.
"""
import socket
import sys
import threading
import time

FRAME = 272


def main():
    port, server_port = int(sys.argv[1]), int(sys.argv[2])
    delay = float(sys.argv[3]) if len(sys.argv) > 3 else 3.0
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", port))
    listener.listen()
    print("relay listening", flush=True)
    client, _ = listener.accept()
    server = socket.create_connection(("127.0.0.1", server_port))
    lock = threading.Lock()
    seen = []  # whole frames from the server

    def upstream():
        try:
            while True:
                data = client.recv(65536)
                if not data:
                    break
                server.sendall(data)
        except OSError:
            pass

    def downstream():  # whole frames only, so the stream stays in step
        pending = b""
        try:
            while True:
                data = server.recv(65536)
                if not data:
                    break
                pending += data
                whole = len(pending) // FRAME * FRAME
                with lock:
                    client.sendall(pending[:whole])
                    seen.extend(pending[k:k + FRAME] for k in range(0, whole, FRAME))
                pending = pending[whole:]
        except OSError:
            pass

    threading.Thread(target=upstream, daemon=True).start()
    threading.Thread(target=downstream, daemon=True).start()
    time.sleep(delay)
    with lock:
        frames = list(seen)
    if not frames:
        print("nothing to flood with", flush=True)
        return
    print("flooding with %d frames" % len(frames), flush=True)
    burst = b"".join(frames)
    burst *= max(1, 65536 // len(burst))
    sent = 0
    try:
        while True:
            with lock:
                client.sendall(burst)
            sent += len(burst)
    except OSError:
        pass
    print("client gone after %d flooded bytes" % sent, flush=True)


if __name__ == "__main__":
    main()
