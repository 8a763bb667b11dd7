#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace host::preview {

// How long each open connection of the server may take for its part, so that connections
// that never finish a request cannot hold the page's places. A connection has kRequestTime to
// send a whole request, from its opening and again after each answer (an idle keep-alive
// connection included); an answer has kAnswerTime to be taken in; an event stream is open as
// long as its page is. Connections are known by their peer's port: every peer is a loopback
// one, so that port is the connection's own while it is open.
class ConnectionDeadlines {
 public:
  using Clock = std::chrono::steady_clock;
  using Peer = std::uint16_t;
  static constexpr std::chrono::seconds kRequestTime{5};
  static constexpr std::chrono::seconds kAnswerTime{60};

  void opened(Peer peer, Clock::time_point now);
  // A whole request is in: its answer is on its way.
  void answering(Peer peer, Clock::time_point now);
  void streaming(Peer peer);
  void answered(Peer peer, Clock::time_point now);
  void closed(Peer peer);

  std::size_t size() const { return connections_.size(); }
  bool knows(Peer peer) const { return connections_.contains(peer); }
  // Whether the connection waits for a request of its peer.
  bool awaitsRequest(Peer peer) const;
  // The connections past their time, each to be closed.
  std::vector<Peer> overdue(Clock::time_point now) const;
  // The connection to close to make room for a new one: of those waiting for a request, the
  // one whose time runs out first. None when every one is answering or streaming.
  std::optional<Peer> idlest() const;

 private:
  enum class State { awaitingRequest, answering, streaming };
  struct Connection {
    State state = State::awaitingRequest;
    Clock::time_point deadline;
  };

  void set(Peer peer, State state, Clock::time_point deadline);

  std::map<Peer, Connection> connections_;
};

}  // namespace host::preview
