/*
 * Serves the live page over HTTP on the IPv4 loopback with libsoup and pushes changes to open
 * pages as event streams. The listener accepts connections itself and passes them to the soup
 * server, tracking them by peer port in both `connections` and `deadlines`. A request goes through
 * early, which answers the refusals, and then handle, which calls the site or opens a stream. One
 * timer closes overdue connections, another writes to the streams. The handlers share one State
 * and run on the GLib main loop, without locks.
 */
#include "host/preview/LivePreviewServer.h"

#include <libsoup/soup.h>

#include <algorithm>
#include <map>
#include <vector>

#include "host/preview/ConnectionDeadlines.h"
#include "host/support/HostError.h"

namespace host::preview {
namespace {

constexpr guint kKeepAliveSeconds = 10;
constexpr guint kSweepSeconds = 1;

// The text is copied, since it may be gone by the time libsoup sends it. The status set here also
// makes handle pass over a message that early has answered.
void answer(SoupServerMessage* message, int status, std::string_view text) {
  soup_server_message_set_status(message, guint(status), nullptr);
  soup_server_message_set_response(message, "text/plain; charset=utf-8", SOUP_MEMORY_COPY,
                                   text.data(), text.size());
}

// Whether the path stays inside the page's own names: no dot segments, no escapes (which
// could spell them), no empty segments (which could make it absolute again), no backslashes.
bool isPlainPath(std::string_view path) {
  if (!path.starts_with('/')) return false;
  if (path.find("//") != std::string_view::npos) return false;
  if (path.find_first_of("%\\") != std::string_view::npos) return false;
  // Checks segment by segment: in "/a/../b" the first runs from 1 to 2 and is "a", the next starts
  // at 3 and is "..", which refuses the path. For "/" the one segment is empty and passes.
  std::size_t start = 1;
  while (start <= path.size()) {
    std::size_t end = std::min(path.find('/', start), path.size());
    std::string_view segment = path.substr(start, end - start);
    if (segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

using Peer = ConnectionDeadlines::Peer;

Peer portOf(GSocketAddress* address) {
  return G_IS_INET_SOCKET_ADDRESS(address)
             ? Peer(g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(address)))
             : Peer(0);
}

ConnectionDeadlines::Clock::time_point now() {
  return ConnectionDeadlines::Clock::now();
}

// Whether a page of another origin made the request: a browser says where a request comes from
// in Sec-Fetch-Site, and in Origin on every POST. A request from none of them (a typed address,
// a program of the user's own) carries neither.
bool isForeign(SoupMessageHeaders* headers, int port) {
  const char* site = soup_message_headers_get_one(headers, "Sec-Fetch-Site");
  // A page on another port of localhost sends "same-site" and so counts as foreign.
  if (site && std::string_view(site) != "same-origin" && std::string_view(site) != "none")
    return true;
  const char* origin = soup_message_headers_get_one(headers, "Origin");
  if (!origin) return false;
  const std::string suffix = ":" + std::to_string(port);
  const std::string_view asked(origin);
  return asked != "http://127.0.0.1" + suffix && asked != "http://localhost" + suffix;
}

}  // namespace

struct LivePreviewServer::State {
  Site site;
  SoupServer* server = nullptr;
  int port = 0;
  GSocketService* listener = nullptr;
  // Owns one reference to each connection, under the same peer key as `deadlines`; whoever erases
  // an entry must release it.
  std::map<Peer, GSocketConnection*> connections;
  ConnectionDeadlines deadlines;
  // Borrowed pointers: onStreamFinished takes a message out before it goes away.
  std::vector<SoupServerMessage*> streams;
  guint keepAlive = 0;
  guint sweep = 0;

  // Also runs after a constructor that threw halfway, hence the checks. Timers go first and the
  // listener before the server, so nothing new is accepted for a server that is shutting down;
  // handlers the disconnect sets off still find the maps and streams, which outlive this body.
  ~State() {
    if (keepAlive) g_source_remove(keepAlive);
    if (sweep) g_source_remove(sweep);
    if (listener) {
      g_socket_service_stop(listener);
      g_socket_listener_close(G_SOCKET_LISTENER(listener));
      g_object_unref(listener);
    }
    if (server) {
      soup_server_disconnect(server);
      g_object_unref(server);
    }
    for (const auto& [peer, connection] : connections) g_object_unref(connection);
  }

  // The service accepts, so that the open connections have a bound and deadlines libsoup lacks.
  static gboolean onIncoming(GSocketService*, GSocketConnection* connection, GObject*,
                             gpointer data) {
    auto& state = *static_cast<State*>(data);
    // Closed connections are dropped first so that they take no place. When the limit is still
    // reached, the idlest one gives way, and if none waits for a request the newcomer is closed
    // instead.
    state.forgetClosed();
    if (state.connections.size() >= kMaximumConnections && !state.makeRoom()) {
      g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
      return TRUE;
    }
    GSocket* socket = g_socket_connection_get_socket(connection);
    GSocketAddress* local = g_socket_get_local_address(socket, nullptr);
    GSocketAddress* remote = g_socket_get_remote_address(socket, nullptr);
    if (local && remote &&
        soup_server_accept_iostream(state.server, G_IO_STREAM(connection), local, remote, nullptr))
      state.track(portOf(remote), connection);
    else
      g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
    if (local) g_object_unref(local);
    if (remote) g_object_unref(remote);
    return TRUE;
  }

  void track(Peer peer, GSocketConnection* connection) {
    // A port can come back before its old connection was forgotten; the old reference is released
    // here or it would leak.
    if (auto known = connections.find(peer); known != connections.end())
      g_object_unref(known->second);
    connections[peer] = G_SOCKET_CONNECTION(g_object_ref(connection));
    deadlines.opened(peer, now());
  }

  // Ends the connection: libsoup reads its end and lets go of it.
  void close(Peer peer) {
    auto found = connections.find(peer);
    if (found != connections.end()) {
      g_socket_shutdown(g_socket_connection_get_socket(found->second), TRUE, TRUE, nullptr);
      g_object_unref(found->second);
      connections.erase(found);
    }
    // Erased even without a connection, so the two maps stay in step; a finish signal that follows
    // is then ignored.
    deadlines.closed(peer);
  }

  bool makeRoom() {
    const auto idlest = deadlines.idlest();
    if (idlest) close(*idlest);
    return idlest.has_value();
  }

  void forgetClosed() {
    std::erase_if(connections, [this](const auto& open) {
      if (!g_io_stream_is_closed(G_IO_STREAM(open.second))) return false;
      deadlines.closed(open.first);
      g_object_unref(open.second);
      return true;
    });
  }

  // A connection waiting for a request that has bytes in hand is not late but unread yet (the
  // loop was busy drawing): libsoup reads them next.
  bool hasUnread(Peer peer) const {
    auto found = connections.find(peer);
    if (found == connections.end() || !deadlines.awaitsRequest(peer)) return false;
    GSocket* socket = g_socket_connection_get_socket(found->second);
    // Bytes libsoup has already taken do not show here, so a half-sent request does not put off
    // the close.
    return (g_socket_condition_check(socket, G_IO_IN) & G_IO_IN) != 0;
  }

  static gboolean onSweep(gpointer data) {
    auto& state = *static_cast<State*>(data);
    state.forgetClosed();
    // overdue returns a list of its own, so close can erase entries during the loop. An answer
    // past its 60 seconds is closed whatever its socket holds, as hasUnread is false for it.
    for (Peer peer : state.deadlines.overdue(now()))
      if (!state.hasUnread(peer)) state.close(peer);
    return G_SOURCE_CONTINUE;
  }

  static Peer peerOf(SoupServerMessage* message) {
    return portOf(soup_server_message_get_remote_address(message));
  }

  static void onRequestRead(SoupServer*, SoupServerMessage* message, gpointer data) {
    static_cast<State*>(data)->deadlines.answering(peerOf(message), now());
  }

  // Runs for finished and aborted requests alike. An ended event stream comes through here too,
  // and its connection, if still known, goes from no deadline back to 5 seconds.
  static void onRequestDone(SoupServer*, SoupServerMessage* message, gpointer data) {
    static_cast<State*>(data)->deadlines.answered(peerOf(message), now());
  }

  // Compares the exact text, port included: on port 8080 "localhost:8080" passes, while
  // "localhost" alone or another name that resolves to this machine does not.
  bool isOwnHost(SoupServerMessage* message) const {
    const char* host =
        soup_message_headers_get_one(soup_server_message_get_request_headers(message), "Host");
    if (!host) return false;
    const std::string suffix = ":" + std::to_string(port);
    const std::string_view asked(host);
    return asked == "127.0.0.1" + suffix || asked == "localhost" + suffix;
  }

  // Runs once the headers are in, before any body is read.
  static void early(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*,
                    gpointer data) {
    // The first check that fails answers; a message that passes them keeps status 0, which is how
    // handle knows to serve it.
    auto& state = *static_cast<State*>(data);
    const char* method = soup_server_message_get_method(message);
    SoupMessageHeaders* headers = soup_server_message_get_request_headers(message);
    // The length is that of the whole URI, with scheme, host and query, not of the path alone.
    char* target = g_uri_to_string(soup_server_message_get_uri(message));
    const std::size_t targetLength = target ? std::string_view(target).size() : 0;
    g_free(target);
    // libsoup interns method names, so comparing pointers is enough.
    if (method != SOUP_METHOD_GET && method != SOUP_METHOD_HEAD && method != SOUP_METHOD_POST)
      answer(message, SOUP_STATUS_METHOD_NOT_ALLOWED, "only GET, HEAD and POST\n");
    else if (soup_message_headers_get_content_length(headers) > 0 ||
             soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CHUNKED)
      answer(message, SOUP_STATUS_REQUEST_ENTITY_TOO_LARGE, "no request bodies\n");
    else if (targetLength > kMaximumTargetLength)
      answer(message, SOUP_STATUS_REQUEST_URI_TOO_LONG, "the request target is too long\n");
    else if (!state.isOwnHost(message))
      answer(message, SOUP_STATUS_MISDIRECTED_REQUEST, "this server answers 127.0.0.1 only\n");
    else if (isForeign(headers, state.port))
      answer(message, SOUP_STATUS_FORBIDDEN, "refused: a page of another origin asked\n");
    else if (!isPlainPath(path))
      answer(message, SOUP_STATUS_BAD_REQUEST,
             "refused: the path has \"..\", an escape or an empty segment\n");
  }

  static Query queryOf(GHashTable* query) {
    Query asked;
    if (!query) return asked;
    GHashTableIter iterator;
    gpointer key = nullptr;
    gpointer value = nullptr;
    g_hash_table_iter_init(&iterator, query);
    while (g_hash_table_iter_next(&iterator, &key, &value))
      asked.emplace(static_cast<const char*>(key), static_cast<const char*>(value));
    return asked;
  }

  static void handle(SoupServer*, SoupServerMessage* message, const char* path, GHashTable* query,
                     gpointer data) {
    auto& state = *static_cast<State*>(data);
    if (soup_server_message_get_status(message) != 0) return;
    const bool post = soup_server_message_get_method(message) == SOUP_METHOD_POST;
    if (std::string_view(path) == "/events") {
      // A HEAD gets no body, so a stream opened for it could carry no events.
      if (soup_server_message_get_method(message) != SOUP_METHOD_GET)
        return answer(message, SOUP_STATUS_METHOD_NOT_ALLOWED, "events come on GET only\n");
      return state.openStream(message);
    }
    const Query asked = queryOf(query);
    Reply reply = state.site(Request{post ? Method::post : Method::get, path, asked});
    soup_server_message_set_status(message, guint(reply.status), nullptr);
    SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
    // Without the cacheable mark, no-store makes the browser ask again each time; with it, an
    // answer may be reused for an hour unasked.
    soup_message_headers_replace(headers, "Cache-Control",
                                 reply.cacheable ? "max-age=3600, immutable" : "no-store");
    soup_message_headers_replace(headers, "X-Content-Type-Options", "nosniff");
    soup_server_message_set_response(message, reply.contentType.c_str(), SOUP_MEMORY_COPY,
                                     reply.body.data(), reply.body.size());
  }

  void openStream(SoupServerMessage* message) {
    // Streams have no deadline and makeRoom passes over them, so their number needs a bound of its
    // own.
    if (streams.size() >= kMaximumEventClients)
      return answer(message, SOUP_STATUS_SERVICE_UNAVAILABLE, "too many pages are open\n");
    soup_server_message_set_status(message, SOUP_STATUS_OK, nullptr);
    SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
    soup_message_headers_replace(headers, "Content-Type", "text/event-stream");
    soup_message_headers_replace(headers, "Cache-Control", "no-store");
    soup_message_headers_set_encoding(headers, SOUP_ENCODING_CHUNKED);
    // Sent chunks are dropped; kept, they would pile up for as long as the page is open.
    soup_message_body_set_accumulate(soup_server_message_get_response_body(message), FALSE);
    g_signal_connect(message, "finished", G_CALLBACK(&State::onStreamFinished), this);
    streams.push_back(message);
    deadlines.streaming(peerOf(message));
    // The first text tells the page's EventSource to wait 500 ms before it reconnects.
    send(message, "retry: 500\n\n");
  }
  static void onStreamFinished(SoupServerMessage* message, gpointer data) {
    auto& streams = static_cast<State*>(data)->streams;
    streams.erase(std::remove(streams.begin(), streams.end(), message), streams.end());
  }

  static void send(SoupServerMessage* message, std::string_view text) {
    soup_message_body_append(soup_server_message_get_response_body(message), SOUP_MEMORY_COPY,
                             text.data(), text.size());
    // libsoup pauses a chunked message that has run out of chunks, so appending alone would send
    // nothing.
    soup_server_message_unpause(message);
  }

  // A comment now and then, so a page that went away without a word is noticed and let go.
  static gboolean onKeepAlive(gpointer data) {
    auto& state = *static_cast<State*>(data);
    // Works on a copy, since a message that finishes meanwhile takes itself out of `streams`. The
    // text begins with a colon, which an EventSource ignores.
    for (SoupServerMessage* message : std::vector<SoupServerMessage*>(state.streams))
      send(message, ": still here\n\n");
    return G_SOURCE_CONTINUE;
  }
};

LivePreviewServer::LivePreviewServer(int port, Site site) : state_(std::make_unique<State>()) {
  if (port < 0 || port > 65535) throw HostError("--port: from 0 to 65535");
  state_->site = std::move(site);
  state_->server = soup_server_new("server-header", "widgethost-preview", nullptr);
  soup_server_add_early_handler(state_->server, nullptr, &State::early, state_.get(), nullptr);
  soup_server_add_handler(state_->server, nullptr, &State::handle, state_.get(), nullptr);
  g_signal_connect(state_->server, "request-read", G_CALLBACK(&State::onRequestRead), state_.get());
  for (const char* done : {"request-finished", "request-aborted"})
    g_signal_connect(state_->server, done, G_CALLBACK(&State::onRequestDone), state_.get());
  state_->listener = g_socket_service_new();
  GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
  GSocketAddress* address = g_inet_socket_address_new(loopback, guint16(port));
  g_object_unref(loopback);
  // Receives the address really bound: asked for port 0, the system picks a free one, and the Host
  // and Origin checks need that number.
  GSocketAddress* bound = nullptr;
  GError* error = nullptr;
  const gboolean listening = g_socket_listener_add_address(
      G_SOCKET_LISTENER(state_->listener), address, G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_TCP,
      nullptr, &bound, &error);
  g_object_unref(address);
  if (!listening) {
    std::string reason = error ? error->message : "unknown error";
    g_clear_error(&error);
    throw HostError("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + reason);
  }
  state_->port = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(bound));
  g_object_unref(bound);
  // Connected before the start, with the port already known, so an early connection finds both.
  g_signal_connect(state_->listener, "incoming", G_CALLBACK(&State::onIncoming), state_.get());
  g_socket_service_start(state_->listener);
  state_->sweep = g_timeout_add_seconds(kSweepSeconds, &State::onSweep, state_.get());
  state_->keepAlive = g_timeout_add_seconds(kKeepAliveSeconds, &State::onKeepAlive, state_.get());
}

LivePreviewServer::~LivePreviewServer() = default;

int LivePreviewServer::port() const {
  return state_->port;
}

void LivePreviewServer::broadcast(std::string_view event, std::string_view data) {
  // A blank line ends the event, and `data` must hold no line break, or the rest would be read as
  // another field.
  const std::string text = "event: " + std::string(event) + "\ndata: " + std::string(data) + "\n\n";
  for (SoupServerMessage* message : std::vector<SoupServerMessage*>(state_->streams))
    State::send(message, text);
}

void LivePreviewServer::closeStreams() {
  for (SoupServerMessage* message : std::vector<SoupServerMessage*>(state_->streams)) {
    // Marks the body's end only; the last chunk goes out when the main loop next runs, so the
    // caller has to keep it turning before the server is destroyed.
    soup_message_body_complete(soup_server_message_get_response_body(message));
    soup_server_message_unpause(message);
  }
}

}  // namespace host::preview
