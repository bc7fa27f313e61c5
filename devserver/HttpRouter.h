#pragma once
// Routes of the devserver's HTTP listeners, by method and path: exact paths
// ("/api/user") or prefixes ("/cdn/*"), "*" for any method. Static folders
// (the CDN) and WebSocket endpoints are routes too. Features add their routes
// through the registry; routes may be added while the server runs.

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devserver/HttpMessage.h"

namespace devserver {

using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;

class WebSocketConnection {
 public:
  virtual ~WebSocketConnection() = default;
  // Thread-safe; frames go out in the order sent.
  virtual void sendText(std::string text) = 0;
  virtual void close(uint16_t code, std::string reason) = 0;
  virtual const HttpRequest& request() const = 0;
};

struct WebSocketHandler {
  std::function<void(const std::shared_ptr<WebSocketConnection>&)> onOpen;
  std::function<void(const std::shared_ptr<WebSocketConnection>&, const std::string& text)> onText;
  // The close code the client sent (1005 when none, 1006 when the connection just ended).
  std::function<void(const std::shared_ptr<WebSocketConnection>&, uint16_t code)> onClose;
};

class HttpRouter {
 public:
  void add(std::string method, std::string pattern, HttpHandler handler);
  void get(std::string pattern, HttpHandler h) { add("GET", std::move(pattern), std::move(h)); }
  void post(std::string pattern, HttpHandler h) { add("POST", std::move(pattern), std::move(h)); }
  void put(std::string pattern, HttpHandler h) { add("PUT", std::move(pattern), std::move(h)); }
  void del(std::string pattern, HttpHandler h) { add("DELETE", std::move(pattern), std::move(h)); }
  // GET and HEAD below `prefix` ("/cdn/") answer with the files under `root`.
  void mountStatic(std::string prefix, std::filesystem::path root);
  void addWebSocket(std::string path, WebSocketHandler handler);

  // The pattern of the route that takes the request (faults are keyed by it), if any.
  std::optional<std::string> routePattern(const std::string& method, const std::string& path) const;
  HttpResponse dispatch(const HttpRequest& request) const;
  std::optional<WebSocketHandler> webSocket(const std::string& path) const;

 private:
  struct Route {
    std::string method;
    std::string pattern;
    HttpHandler handler;
  };
  struct StaticMount {
    std::string prefix;
    std::filesystem::path root;
  };
  const Route* findLocked(const std::string& method, const std::string& path) const;
  std::optional<HttpResponse> serveStaticLocked(const HttpRequest& request) const;

  mutable std::mutex mutex_;
  std::vector<Route> routes_;
  std::vector<StaticMount> statics_;
  std::vector<std::pair<std::string, WebSocketHandler>> webSockets_;
};

bool patternMatches(const std::string& pattern, const std::string& path);

}  // namespace devserver
