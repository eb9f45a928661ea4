#pragma once
// Winsock1: the TCP connection to the game server (or to the proxy). A link
// that silently drops everything is noticed by the kernel's own probes within
// about 25 s, long before the server gives a held seat away (75 s), so the
// reconnect comes in time; the frames stay as they are.
//
// Plain sockets under Qt's notifiers: the table needs no network library of
// Qt's, whose loading costs the first frame time and memory.

#include <sys/socket.h>

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "client/host_addresses.h"
#include "protocol/ports.h"

class QEventLoop;
class QSocketNotifier;

namespace tarvo {

class GameSocket : public SocketPort {
 public:
  explicit GameSocket(int connectLimitMs, NameLookup lookUp = LookUpName);
  // Drops the connection without a word to the callbacks.
  ~GameSocket() override;
  GameSocket(const GameSocket&) = delete;
  GameSocket& operator=(const GameSocket&) = delete;

  bool Connected() const override { return state_ == State::Connected; }
  // Bytes go at once; what the kernel does not take yet follows in order.
  // While connecting they wait for the connection; unconnected, they are lost.
  void Send(const Frame& frame) override;
  void SendBytes(const std::vector<uint8_t>& bytes) override;
  // Waits, handling events, until connected, refused or the limit has passed.
  bool WaitUntilConnected() override;
  // Drops any connection, then looks the host up (off this thread) and
  // connects to its addresses in turn.
  void Connect(const std::string& host, uint16_t port) override;
  // A connection that is up first sends what is queued, events running
  // meanwhile (at most a second); then closes.
  void Close() override;

  std::function<void(std::span<const uint8_t>)> onData;
  // A connection that was up has ended: by the peer, by an error, or closed here.
  std::function<void()> onPeerClosed;
  // Every change of the connection's state (looking up and connecting,
  // connected, closing, closed).
  std::function<void()> onStateChanged;

 private:
  enum class State { Unconnected, Lookup, Connecting, Connected, Closing };
  struct PendingLookup;

  void Write(std::span<const uint8_t> bytes);
  void StartConnecting(std::vector<sockaddr_storage> addresses);
  void TryNextAddress();
  void Watch();
  void OnLookupDone(const PendingLookup* lookup, std::vector<sockaddr_storage> addresses);
  void OnWritable();
  void OnReadable();
  void OnConnected();
  void Flush();
  void PeerEnded();
  bool Drop();
  void TearDown();
  void CloseDescriptor();
  bool SetState(State state);
  bool Notify(const std::function<void()>& callback);
  void WaitFor(int ms, const std::function<bool()>& done);
  void WakeWaits();

  int limit_ms_;
  NameLookup look_up_;
  State state_ = State::Unconnected;
  // Changes whenever a connection ends or another begins: a callback that
  // did either leaves the caller nothing more to do.
  uint64_t epoch_ = 0;
  int fd_ = -1;
  uint16_t port_ = 0;
  std::unique_ptr<QSocketNotifier> readable_;
  std::unique_ptr<QSocketNotifier> writable_;
  std::vector<sockaddr_storage> addresses_;
  size_t next_address_ = 0;
  std::vector<uint8_t> outgoing_;
  size_t outgoing_sent_ = 0;
  std::shared_ptr<PendingLookup> lookup_;
  std::vector<QEventLoop*> waits_;
  QTimer attempt_limit_;
  QObject lookup_results_;  // where a finished lookup is handed back
};

}  // namespace tarvo
