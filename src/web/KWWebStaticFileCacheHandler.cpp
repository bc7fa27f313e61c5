#include "web/KWWebStaticFileCacheHandler.h"

#include <algorithm>
#include <cctype>

namespace tolvan {
namespace {

// "no-store" or "private" among the response's Cache-Control directives.
bool isPersonal(const platform::net::HTTPURLResponse& response) {
  std::string control = response.headers.get("Cache-Control").value_or("");
  std::transform(control.begin(), control.end(), control.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return control.find("no-store") != std::string::npos || control.find("private") != std::string::npos;
}

}  // namespace

bool KWWebStaticFileCacheHandler::isWebViewLoad(const platform::net::URLRequest& request) {
  auto agent = request.header("User-Agent");
  return agent && agent->find("WebView") != std::string::npos &&
         request.header("X-KWStaticCache") != "handled";
}

bool KWWebStaticFileCacheHandler::canInitCachingWithRequest(const platform::net::URLRequest& request,
                                                            bool staticFileCachingEnabled) {
  return isWebViewLoad(request) && staticFileCachingEnabled;
}

void KWWebStaticFileCacheHandler::startLoading() {
  if (auto entry = storedEntry()) {
    serve(*entry);
    finish();
    return;
  }
  auto request = urlProtocol()->request();
  request.setHeader("X-KWStaticCache", "handled");
  load(std::move(request), true);
}

void KWWebStaticFileCacheHandler::storeStep(const std::optional<KWWebCachedData>&) {
  if (!response_ || response_->statusCode != 200 || isPersonal(*response_)) return;
  store(KWWebCachedData{data_, *response_, urlProtocol()->request()});
  dropLoad();
  finish();
}

}  // namespace tolvan
