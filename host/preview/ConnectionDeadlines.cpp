/*
 * Keeps one state and deadline per peer port in a map and reads no clock itself: callers pass the
 * time in. Only opened adds a peer; the later steps ignore one that is not known, so a signal that
 * arrives after closed brings no entry back.
 */
#include "host/preview/ConnectionDeadlines.h"

namespace host::preview {

void ConnectionDeadlines::set(Peer peer, State state, Clock::time_point deadline) {
  connections_[peer] = Connection{state, deadline};
}

void ConnectionDeadlines::opened(Peer peer, Clock::time_point now) {
  set(peer, State::awaitingRequest, now + kRequestTime);
}

void ConnectionDeadlines::answering(Peer peer, Clock::time_point now) {
  if (knows(peer)) set(peer, State::answering, now + kAnswerTime);
}

void ConnectionDeadlines::streaming(Peer peer) {
  if (knows(peer)) set(peer, State::streaming, Clock::time_point::max());
}

void ConnectionDeadlines::answered(Peer peer, Clock::time_point now) {
  if (knows(peer)) set(peer, State::awaitingRequest, now + kRequestTime);
}

void ConnectionDeadlines::closed(Peer peer) {
  connections_.erase(peer);
}

bool ConnectionDeadlines::awaitsRequest(Peer peer) const {
  auto found = connections_.find(peer);
  return found != connections_.end() && found->second.state == State::awaitingRequest;
}

std::vector<ConnectionDeadlines::Peer> ConnectionDeadlines::overdue(Clock::time_point now) const {
  std::vector<Peer> late;
  // A deadline equal to now is past: opened at 10 s, a silent connection is overdue at 15 s.
  for (const auto& [peer, connection] : connections_)
    if (connection.state != State::streaming && connection.deadline <= now) late.push_back(peer);
  return late;
}

std::optional<ConnectionDeadlines::Peer> ConnectionDeadlines::idlest() const {
  std::optional<Peer> chosen;
  Clock::time_point earliest = Clock::time_point::max();
  // On a tie the lower port wins, as the map is in port order and the comparison is strict.
  for (const auto& [peer, connection] : connections_)
    if (connection.state == State::awaitingRequest && connection.deadline < earliest) {
      earliest = connection.deadline;
      chosen = peer;
    }
  return chosen;
}

}  // namespace host::preview
