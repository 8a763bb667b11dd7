#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace host::preview {

struct Reply {
  int status = 200;
  std::string contentType;
  std::string body;
  bool cacheable = false;  // a picture's link never names another picture
};

using Query = std::map<std::string, std::string>;

// HEAD is asked as GET.
enum class Method { get, post };

struct Request {
  Method method = Method::get;
  std::string_view path;  // percent escapes and all, as sent
  const Query& query;     // decoded
};

// Answers a request. What draws or writes comes on POST (its parameters in the query), so that
// no page can make it happen with a link or a picture.
using Site = std::function<Reply(const Request& request)>;

// The HTTP side of the preview: listens on 127.0.0.1 only, answers GET, HEAD and POST through
// the site, and streams server-sent events on /events. Everything a page cannot need is refused
// before the site sees it: other methods, request bodies, long targets, paths with "..",
// escapes or empty segments, a Host that is not this server (a page elsewhere cannot reach
// it through a name that resolves here), a request that a page of another origin made (its
// Sec-Fetch-Site or Origin says so), and more event streams than kMaximumEventClients.
// Connections that send no whole request in a few seconds are closed
// (ConnectionDeadlines.h); of kMaximumConnections, a new one takes the place of the one that
// has waited longest for a request, so that idle connections cannot lock the page out.
// It runs on the GLib main loop of the thread that made it.
class LivePreviewServer {
 public:
  static constexpr std::size_t kMaximumTargetLength = 4096;
  static constexpr std::size_t kMaximumEventClients = 16;
  static constexpr std::size_t kMaximumConnections = 64;

  // Port 0: any free one. Throws HostError when it cannot listen.
  LivePreviewServer(int port, Site site);
  ~LivePreviewServer();
  LivePreviewServer(const LivePreviewServer&) = delete;
  LivePreviewServer& operator=(const LivePreviewServer&) = delete;

  int port() const;
  // Sends one event to every open stream.
  void broadcast(std::string_view event, std::string_view data);
  // Ends every event stream, so the pages' connections close before the server does.
  void closeStreams();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace host::preview
