/*
 * Picks the answer to a request from the routes first and the static folders second, and finds the
 * handler for a WebSocket path. One mutex guards all three tables, and the methods ending in
 * Locked expect their caller to hold it. Static files are read whole under that lock, while route
 * handlers run outside it.
 */
#include "devserver/HttpRouter.h"

#include <fstream>
#include <sstream>

namespace devserver {
namespace {

std::string contentTypeFor(const std::filesystem::path& file) {
  static const std::vector<std::pair<std::string, std::string>> kTypes = {
      {".json", "application/json"},
      {".html", "text/html; charset=utf-8"},
      {".txt", "text/plain; charset=utf-8"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},
      {".js", "application/javascript"},
      {".css", "text/css"},
      {".m3u8", "application/vnd.apple.mpegurl"},
      {".ts", "video/mp2t"},
      {".zip", "application/zip"},
  };
  const std::string ext = file.extension().string();
  for (const auto& [e, type] : kTypes) {
    if (e == ext) return type;
  }
  return "application/octet-stream";
}

}  // namespace

bool patternMatches(const std::string& pattern, const std::string& path) {
  if (!pattern.empty() && pattern.back() == '*') {
    return path.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
  }
  return pattern == path;
}

void HttpRouter::add(std::string method, std::string pattern, HttpHandler handler) {
  std::lock_guard lock(mutex_);
  // A later route for the same method and pattern replaces the earlier one.
  for (auto& r : routes_) {
    if (r.method == method && r.pattern == pattern) {
      r.handler = std::move(handler);
      return;
    }
  }
  routes_.push_back({std::move(method), std::move(pattern), std::move(handler)});
}

void HttpRouter::mountStatic(std::string prefix, std::filesystem::path root) {
  std::lock_guard lock(mutex_);
  statics_.push_back({std::move(prefix), std::move(root)});
}

void HttpRouter::addWebSocket(std::string path, WebSocketHandler handler) {
  std::lock_guard lock(mutex_);
  webSockets_.emplace_back(std::move(path), std::move(handler));
}

// The result points into routes_, so it is good only while the lock is held: a later add() may
// move the elements.
const HttpRouter::Route* HttpRouter::findLocked(const std::string& method, const std::string& path) const {
  // Exact patterns win over prefixes; the longest prefix wins among prefixes.
  const Route* best = nullptr;
  for (const auto& r : routes_) {
    // HEAD is answered by the GET route (the body is left out when written).
    if (r.method != "*" && r.method != method && !(method == "HEAD" && r.method == "GET")) continue;
    if (!patternMatches(r.pattern, path)) continue;
    bool exact = r.pattern.empty() || r.pattern.back() != '*';
    if (exact) return &r;
    if (!best || r.pattern.size() > best->pattern.size()) best = &r;
  }
  return best;
}

std::optional<std::string> HttpRouter::routePattern(const std::string& method,
                                                    const std::string& path) const {
  std::lock_guard lock(mutex_);
  if (const Route* r = findLocked(method, path)) return r->pattern;
  return std::nullopt;
}

std::optional<HttpResponse> HttpRouter::serveStaticLocked(const HttpRequest& request) const {
  if (request.method != "GET" && request.method != "HEAD") return std::nullopt;
  for (const auto& mount : statics_) {
    // The first mount whose prefix fits decides: a file missing there is a 404, and later mounts
    // are not tried.
    if (request.path.compare(0, mount.prefix.size(), mount.prefix) != 0) continue;
    std::filesystem::path relative(request.path.substr(mount.prefix.size()));
    // Only plain names below the folder: no "..", no absolute paths.
    for (const auto& part : relative) {
      if (part == ".." || part == "." || part.string().find('\0') != std::string::npos)
        return HttpResponse::notFound();
    }
    // With prefix "/cdn/", the path "/cdn//x" leaves "/x"; joining an absolute path would replace
    // root altogether.
    if (relative.is_absolute()) return HttpResponse::notFound();
    std::filesystem::path file = mount.root / relative;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return HttpResponse::notFound();
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return HttpResponse::text(content.str(), 200, contentTypeFor(file));
  }
  return std::nullopt;
}

HttpResponse HttpRouter::dispatch(const HttpRequest& request) const {
  HttpHandler handler;
  {
    std::lock_guard lock(mutex_);
    if (const Route* r = findLocked(request.method, request.path)) {
      // Copied so that the handler can run unlocked: it may then add routes itself, which would
      // otherwise lock the same non-recursive mutex twice.
      handler = r->handler;
    } else if (auto response = serveStaticLocked(request)) {
      return *response;
    }
  }
  if (!handler) return HttpResponse::notFound();
  return handler(request);
}

std::optional<WebSocketHandler> HttpRouter::webSocket(const std::string& path) const {
  std::lock_guard lock(mutex_);
  for (const auto& [pattern, handler] : webSockets_) {
    // Unlike the HTTP routes, the first match in the order added wins, however long its pattern.
    if (patternMatches(pattern, path)) return handler;
  }
  return std::nullopt;
}

}  // namespace devserver
