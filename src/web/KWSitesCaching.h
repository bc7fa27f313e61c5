#pragma once
// The sites manager's caching half: which loads the web caches take, the
// live handlers of the loads taken, the two stores, and the report of a
// refreshed page that changed (the sites manager announces it on
// didUpdateCacheForRequest when the site's caching mode is
// "reloadIfNotEqual"). The caching URL protocol forwards to it; the web
// feature registers it on each hub, made with the sites manager's
// KWSitesCachingRules and the hub's current user. The page store follows
// the hub's current user: a new user gets the folder of that user on the next
// load. A memory warning empties both stores' memory levels (their files
// stay): a page body may be megabytes, and the loads read the files again.
// Main loop only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/URL.h"
#include "platform/net/URLProtocol.h"
#include "platform/net/URLRequest.h"
#include "platform/webview/WebEngine.h"
#include "web/KWCacheHandler.h"
#include "web/KWWebCache.h"

namespace tolvan {

class KWCache;
class KWSitesCachingRules;

class KWSitesCaching : public KWCacheHandlerDelegate, public std::enable_shared_from_this<KWSitesCaching> {
 public:
  // `rules`: null, no site is cached. `currentUserID`: the hub's
  // (KWClientStream::currentUserIDGetter; unset: user 0).
  // `cacheWithDirectory`: the stores' directories; unset: under the app's
  // cache root.
  KWSitesCaching(std::shared_ptr<KWSitesCachingRules> rules, std::function<uint64_t()> currentUserID,
                 KWWebCache::CacheWithDirectory cacheWithDirectory = {});
  // Drops the memory caches at each memory warning (made with platform::makeStarted).
  void start();

  bool canInitCachingWithRequest(const platform::net::URLRequest& request);
  // The request a web view's page load of `url` goes out with through the app's
  // URL loading, where the page store takes it; none for a page the caches
  // do not keep (the engine loads it itself).
  std::optional<platform::net::URLRequest> pageRequestForURL(const std::string& url);
  // The static-file handler's test first, then the page handler's: the first
  // that takes the load gets a handler, which starts and joins the live set.
  void startLoadingWithURLProtocol(const std::shared_ptr<platform::net::URLProtocol>& protocol);
  void stopLoadingWithURLProtocol(const platform::net::URLProtocol& protocol);

  std::shared_ptr<KWCache> webHTMLCache();
  std::shared_ptr<KWCache> webStaticFileCache();
  size_t liveHandlerCount() const { return cacheHandlers_.size(); }
  void didReceiveMemoryWarning();

  bool isStaticFileCachingEnabledForRequest(const platform::net::URLRequest& request);
  // The static files of pages that the web engine loads through these caches.
  std::vector<platform::webview::StaticFileRule> staticFileRules();
  // KWCacheHandlerDelegate
  bool isHTMLCachingEnabledForURL(const std::string& url) override;
  void cacheHandlerDidFinishHandlingURLProtocol(KWCacheHandler& handler,
                                                const platform::net::URLProtocol& protocol) override;
  void cacheHandlerDidUpdateCache(KWCacheHandler& handler) override;

 private:
  std::shared_ptr<KWSitesCachingRules> rules_;
  std::function<uint64_t()> currentUserID_;
  KWWebCache::CacheWithDirectory cacheWithDirectory_;
  std::vector<std::shared_ptr<KWCacheHandler>> cacheHandlers_;
  std::shared_ptr<KWCache> webHTMLCache_;
  uint64_t webHTMLCacheUserID_ = 0;
  std::shared_ptr<KWCache> webStaticFileCache_;
  platform::Subscription memoryWarnings_;
};

}  // namespace tolvan
