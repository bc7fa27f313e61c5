/*
 * Answers a page load from its stored copy when there is one, then fetches the page again unless
 * the marker is "alwaysUseCache". The fetched body replaces the copy, and a difference is reported
 * to the delegate.
 */
#include "web/KWWebHTMLCacheHandler.h"

namespace tolvan {

bool KWWebHTMLCacheHandler::canInitCachingWithRequest(const platform::net::URLRequest& request,
                                                      KWCacheHandlerDelegate& questions) {
  auto marker = request.header("X-KWCache");
  return marker && !marker->empty() && request.method == "GET" &&
         questions.isHTMLCachingEnabledForURL(request.url);
}

void KWWebHTMLCacheHandler::startLoading() {
  auto entry = storedEntry();
  if (entry) {
    serve(*entry);
    if (urlProtocol()->request().header("X-KWCache") == "alwaysUseCache") {
      finish();
      return;
    }
  }
  auto request = urlProtocol()->request();
  // An empty marker makes canInitCachingWithRequest refuse this request, so the handler's own
  // fetch is not taken as another page load.
  request.setHeader("X-KWCache", "");
  load(std::move(request), !entry);
}

void KWWebHTMLCacheHandler::storeStep(const std::optional<KWWebCachedData>& previous) {
  auto d = delegate();
  if (!response_ || !d || !d->isHTMLCachingEnabledForURL(response_->url)) return;
  const int status = response_->statusCode;
  if (!(status == 200 || status <= 0)) return;
  if (response_->mimeType().find("text/html") == std::string::npos) return;
  KWWebCachedData entry{data_, *response_, urlProtocol()->request()};
  store(entry);
  // A first store has no previous copy and so reports no change.
  const bool changed = previous && previous->data != data_;
  if (changed) d->cacheHandlerDidUpdateCache(*this);
  dropLoad();
  finish();
}

}  // namespace tolvan
