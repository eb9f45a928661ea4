#!/usr/bin/env python3
"""A SOCKS5 proxy that misbehaves on purpose, for the drills.

  socks_proxy.py PORT MODE
    refuse  answers the greeting (user and password), takes any login, then
            refuses the connect request (reply 5: connection refused)
    stall   accepts the connection, reads everything, never answers
Prints one line per connection it takes.
"""
import socket
import sys
import threading


def handle(conn, mode):
    try:
        if mode == "stall":
            while conn.recv(4096):
                pass
            return
        conn.recv(16)                        # greeting: 5, n, methods
        conn.sendall(bytes([5, 2]))          # user name and password
        conn.recv(600)                       # 1, ulen, user, plen, password
        conn.sendall(bytes([1, 0]))          # accepted
        conn.recv(32)                        # the connect request
        conn.sendall(bytes([5, 5, 0, 1, 0, 0, 0, 0, 0, 0]))
        while conn.recv(4096):
            pass
    except OSError:
        pass
    finally:
        conn.close()


def main():
    port, mode = int(sys.argv[1]), sys.argv[2]
    server = socket.socket()
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", port))
    server.listen()
    print("proxy listening", flush=True)
    while True:
        conn, _ = server.accept()
        print("proxy: connection taken", flush=True)
        threading.Thread(target=handle, args=(conn, mode), daemon=True).start()


if __name__ == "__main__":
    main()
