/*
 * Decides which web loads go through the app's own caches and runs a handler for each of them. A
 * load is first offered to canInitCachingWithRequest; startLoadingWithURLProtocol then picks a
 * static file or HTML handler, and cacheHandlers_ owns it until it reports its end through
 * cacheHandlerDidFinishHandlingURLProtocol. The decisions about sites come from rules_, and
 * without rules no site counts as cached. Both caches are opened on first use.
 */
#include "web/KWSitesCaching.h"

#include <algorithm>

#include "config/KWSitesRegistry.h"
#include "config/ports/KWSitesCachingRules.h"
#include "platform/foundation/DebugChecks.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/UiNotifications.h"
#include "util/KWCache.h"
#include "web/KWWebHTMLCacheHandler.h"
#include "web/KWWebStaticFileCacheHandler.h"

namespace tolvan {

KWSitesCaching::KWSitesCaching(std::shared_ptr<KWSitesCachingRules> rules,
                               std::function<uint64_t()> currentUserID,
                               KWWebCache::CacheWithDirectory cacheWithDirectory)
    : rules_(std::move(rules)),
      currentUserID_(std::move(currentUserID)),
      cacheWithDirectory_(std::move(cacheWithDirectory)) {}

void KWSitesCaching::start() {
  // The weak capture keeps the subscription, which this object owns, from holding the object
  // alive.
  memoryWarnings_ = platform::NotificationCenter::defaultCenter().addObserverForName(
      platform::ui::kApplicationDidReceiveMemoryWarningNotification, nullptr,
      [weak = platform::weakSelf(this)](const platform::Notification&) {
        if (auto me = weak.lock()) me->didReceiveMemoryWarning();
      });
}

void KWSitesCaching::didReceiveMemoryWarning() {
  // Only caches already opened are touched, so a warning never opens one. The cache objects
  // themselves stay in use.
  if (webHTMLCache_) webHTMLCache_->clearInMemoryCache();
  if (webStaticFileCache_) webStaticFileCache_->clearInMemoryCache();
}

// An address that does not parse counts as not cached.
bool KWSitesCaching::isHTMLCachingEnabledForURL(const std::string& url) {
  auto parsed = platform::URL::parse(url);
  return parsed && rules_ && rules_->isHTMLCachingEnabledForURL(*parsed);
}

std::optional<platform::net::URLRequest> KWSitesCaching::pageRequestForURL(const std::string& url) {
  auto parsed = platform::URL::parse(url);
  if (!parsed || parsed->scheme() != "https" || !rules_) return std::nullopt;
  auto request = rules_->HTMLCachingRequestForURLIfNeeded(*parsed);
  // The rules always hand back a request; a filled X-KWCache header is what marks it as one to
  // cache. A missing header and an empty one both mean that the page loads in the ordinary way.
  if (request.header("X-KWCache").value_or("").empty()) return std::nullopt;
  return request;
}

std::vector<platform::webview::StaticFileRule> KWSitesCaching::staticFileRules() {
  std::vector<platform::webview::StaticFileRule> rules;
  // No rules or no registry gives an empty list, not an error.
  auto registry = rules_ ? rules_->sitesRegistry() : nullptr;
  if (!registry) return rules;
  // Every site, in order: the first whose pattern a page's address matches
  // is the page's site, also when it lists no static files.
  for (const auto& site : registry->sites())
    rules.push_back({site.urlPattern, site.caching ? site.caching->staticFiles : std::vector<std::string>()});
  return rules;
}

bool KWSitesCaching::isStaticFileCachingEnabledForRequest(const platform::net::URLRequest& request) {
  return rules_ && rules_->isStaticFileCachingEnabledForRequest(request);
}

bool KWSitesCaching::canInitCachingWithRequest(const platform::net::URLRequest& request) {
  // The cheap header tests first: most loads are neither.
  if (KWWebStaticFileCacheHandler::isWebViewLoad(request) && isStaticFileCachingEnabledForRequest(request))
    return true;
  return KWWebHTMLCacheHandler::canInitCachingWithRequest(request, *this);
}

void KWSitesCaching::startLoadingWithURLProtocol(
    const std::shared_ptr<platform::net::URLProtocol>& protocol) {
  const auto& request = protocol->request();
  std::shared_ptr<KWCacheHandler> handler;
  // Makes the same tests in the same order as canInitCachingWithRequest, so a static file load is
  // never taken for a page. The two methods must change together, or an accepted load could find
  // no handler here.
  if (KWWebStaticFileCacheHandler::isWebViewLoad(request) && isStaticFileCachingEnabledForRequest(request)) {
    handler = std::make_shared<KWWebStaticFileCacheHandler>(protocol, webStaticFileCache(),
                                                            platform::weakSelf(this));
  } else if (KWWebHTMLCacheHandler::canInitCachingWithRequest(request, *this)) {
    handler = std::make_shared<KWWebHTMLCacheHandler>(protocol, webHTMLCache(), platform::weakSelf(this));
  }
  if (!handler) return;
  // Listed before it starts: a handler that reports its end from within startLoading is then found
  // and removed. Added afterwards, it would stay in the list for good.
  cacheHandlers_.push_back(handler);
  handler->startLoading();
}

void KWSitesCaching::stopLoadingWithURLProtocol(const platform::net::URLProtocol& protocol) {
  auto it = std::find_if(cacheHandlers_.begin(), cacheHandlers_.end(),
                         [&](const auto& handler) { return handler->urlProtocol().get() == &protocol; });
  // No match means that the handler has already finished and left the list, or that none was made.
  if (it == cacheHandlers_.end()) return;
  auto handler = *it;  // stays alive while it reports its end
  handler->stopLoading();
}

void KWSitesCaching::cacheHandlerDidFinishHandlingURLProtocol(KWCacheHandler& handler,
                                                              const platform::net::URLProtocol&) {
  // Compared by address, so other handlers that are still loading stay.
  std::erase_if(cacheHandlers_, [&](const auto& live) { return live.get() == &handler; });
}

void KWSitesCaching::cacheHandlerDidUpdateCache(KWCacheHandler& handler) {
  if (rules_) rules_->cacheHandlerDidUpdateCache(handler.urlProtocol()->request());
}

std::shared_ptr<KWCache> KWSitesCaching::webHTMLCache() {
  // Without a source for the user the ID is 0, which gets a cache like any other ID.
  const uint64_t user = currentUserID_ ? currentUserID_() : 0;
  // The user is asked for at each call, so after a change of account the next page load opens that
  // user's cache and does not see the earlier user's pages.
  if (!webHTMLCache_ || webHTMLCacheUserID_ != user) {
    webHTMLCache_ = KWWebCache::initWithUserID(user, cacheWithDirectory_);
    webHTMLCacheUserID_ = user;
  }
  return webHTMLCache_;
}

std::shared_ptr<KWCache> KWSitesCaching::webStaticFileCache() {
  // Static files do not depend on the user, so this cache is opened once and kept when the account
  // changes.
  if (!webStaticFileCache_) {
    webStaticFileCache_ = cacheWithDirectory_ ? cacheWithDirectory_(KWWebCache::kStaticFilesDirectory)
                                              : KWCache::withDirectory(KWWebCache::kStaticFilesDirectory);
  }
  return webStaticFileCache_;
}

}  // namespace tolvan
