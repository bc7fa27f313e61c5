#pragma once
// Which web loads the sites registry caches, as the web caches ask it: a
// page's site caching its pages, a page's static files, the request a cached
// page goes out with, and the report of a refreshed page that changed. The
// hub's sites manager provides it.

#include <memory>

namespace platform {
class URL;
}  // namespace platform
namespace platform::net {
struct URLRequest;
}  // namespace platform::net

namespace tolvan {

class KWSitesRegistry;

class KWSitesCachingRules {
 public:
  virtual ~KWSitesCachingRules() = default;
  virtual bool isHTMLCachingEnabledForURL(const platform::URL& url) = 0;
  // With HTML caching on for the URL, a request marked "X-KWCache"; else a plain one.
  virtual platform::net::URLRequest HTMLCachingRequestForURLIfNeeded(const platform::URL& url) = 0;
  virtual bool isStaticFileCachingEnabledForRequest(const platform::net::URLRequest& request) = 0;
  // The last stored registry; null before the first download.
  virtual std::shared_ptr<const KWSitesRegistry> sitesRegistry() = 0;
  virtual void cacheHandlerDidUpdateCache(const platform::net::URLRequest& request) = 0;
};

}  // namespace tolvan
