#include "host/preview/LivePreviewServer.h"

#include <libsoup/soup.h>

#include <algorithm>
#include <vector>

#include "host/HostError.h"

namespace host::preview {
namespace {

constexpr guint kKeepAliveSeconds = 10;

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
  std::size_t start = 1;
  while (start <= path.size()) {
    std::size_t end = std::min(path.find('/', start), path.size());
    std::string_view segment = path.substr(start, end - start);
    if (segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

struct LivePreviewServer::State {
  Site site;
  SoupServer* server = nullptr;
  int port = 0;
  std::vector<SoupServerMessage*> streams;
  guint keepAlive = 0;

  ~State() {
    if (keepAlive) g_source_remove(keepAlive);
    if (server) {
      soup_server_disconnect(server);
      g_object_unref(server);
    }
  }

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
    auto& state = *static_cast<State*>(data);
    const char* method = soup_server_message_get_method(message);
    SoupMessageHeaders* headers = soup_server_message_get_request_headers(message);
    char* target = g_uri_to_string(soup_server_message_get_uri(message));
    const std::size_t targetLength = target ? std::string_view(target).size() : 0;
    g_free(target);
    if (method != SOUP_METHOD_GET && method != SOUP_METHOD_HEAD)
      answer(message, SOUP_STATUS_METHOD_NOT_ALLOWED, "only GET and HEAD\n");
    else if (soup_message_headers_get_content_length(headers) > 0 ||
             soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CHUNKED)
      answer(message, SOUP_STATUS_REQUEST_ENTITY_TOO_LARGE, "no request bodies\n");
    else if (targetLength > kMaximumTargetLength)
      answer(message, SOUP_STATUS_REQUEST_URI_TOO_LONG, "the request target is too long\n");
    else if (!state.isOwnHost(message))
      answer(message, SOUP_STATUS_MISDIRECTED_REQUEST, "this server answers 127.0.0.1 only\n");
    else if (!isPlainPath(path))
      answer(message, SOUP_STATUS_BAD_REQUEST,
             "refused: the path has \"..\", an escape or an empty segment\n");
  }

  static void handle(SoupServer*, SoupServerMessage* message, const char* path, GHashTable* query,
                     gpointer data) {
    auto& state = *static_cast<State*>(data);
    if (soup_server_message_get_status(message) != 0) return;
    if (std::string_view(path) == "/events") return state.openStream(message);
    Query asked;
    if (query) {
      GHashTableIter iterator;
      gpointer key = nullptr;
      gpointer value = nullptr;
      g_hash_table_iter_init(&iterator, query);
      while (g_hash_table_iter_next(&iterator, &key, &value))
        asked.emplace(static_cast<const char*>(key), static_cast<const char*>(value));
    }
    Reply reply = state.site(path, asked);
    soup_server_message_set_status(message, guint(reply.status), nullptr);
    SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
    soup_message_headers_replace(headers, "Cache-Control",
                                 reply.cacheable ? "max-age=3600, immutable" : "no-store");
    soup_message_headers_replace(headers, "X-Content-Type-Options", "nosniff");
    soup_server_message_set_response(message, reply.contentType.c_str(), SOUP_MEMORY_COPY,
                                     reply.body.data(), reply.body.size());
  }

  void openStream(SoupServerMessage* message) {
    if (streams.size() >= kMaximumEventClients)
      return answer(message, SOUP_STATUS_SERVICE_UNAVAILABLE, "too many pages are open\n");
    soup_server_message_set_status(message, SOUP_STATUS_OK, nullptr);
    SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
    soup_message_headers_replace(headers, "Content-Type", "text/event-stream");
    soup_message_headers_replace(headers, "Cache-Control", "no-store");
    soup_message_headers_set_encoding(headers, SOUP_ENCODING_CHUNKED);
    soup_message_body_set_accumulate(soup_server_message_get_response_body(message), FALSE);
    g_signal_connect(message, "finished", G_CALLBACK(&State::onStreamFinished), this);
    streams.push_back(message);
    send(message, "retry: 500\n\n");
  }

  static void onStreamFinished(SoupServerMessage* message, gpointer data) {
    auto& streams = static_cast<State*>(data)->streams;
    streams.erase(std::remove(streams.begin(), streams.end(), message), streams.end());
  }

  static void send(SoupServerMessage* message, std::string_view text) {
    soup_message_body_append(soup_server_message_get_response_body(message), SOUP_MEMORY_COPY,
                             text.data(), text.size());
    soup_server_message_unpause(message);
  }

  // A comment now and then, so a page that went away without a word is noticed and let go.
  static gboolean onKeepAlive(gpointer data) {
    auto& state = *static_cast<State*>(data);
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
  GError* error = nullptr;
  if (!soup_server_listen_local(state_->server, guint(port), SOUP_SERVER_LISTEN_IPV4_ONLY,
                                &error)) {
    std::string reason = error ? error->message : "unknown error";
    g_clear_error(&error);
    throw HostError("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + reason);
  }
  GSList* uris = soup_server_get_uris(state_->server);
  if (uris) state_->port = g_uri_get_port(static_cast<GUri*>(uris->data));
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  state_->keepAlive = g_timeout_add_seconds(kKeepAliveSeconds, &State::onKeepAlive, state_.get());
}

LivePreviewServer::~LivePreviewServer() = default;

int LivePreviewServer::port() const {
  return state_->port;
}

void LivePreviewServer::broadcast(std::string_view event, std::string_view data) {
  const std::string text = "event: " + std::string(event) + "\ndata: " + std::string(data) + "\n\n";
  for (SoupServerMessage* message : std::vector<SoupServerMessage*>(state_->streams))
    State::send(message, text);
}

void LivePreviewServer::closeStreams() {
  for (SoupServerMessage* message : std::vector<SoupServerMessage*>(state_->streams)) {
    soup_message_body_complete(soup_server_message_get_response_body(message));
    soup_server_message_unpause(message);
  }
}

}  // namespace host::preview
