#pragma once
// The sites registry (KWSitesRegistry): downloaded from the content CDN and
// kept by the manager object cache for 300 s at the root (it survives
// restarts and users), refreshed whenever the app becomes active. It answers
// which site a URL belongs to (the first whose pattern matches), the site's
// web view options and deep-link parameters, whether its pages and files are
// cached, and appends the user's session key to the site's URLs.
//
// The session key goes only to https URLs on one of the publisher's domains
// (configuration "web.publisherDomains") whose site pattern matches from the
// URL's start: a URL that merely contains a pattern somewhere never gets it.
// The web caches ask it through KWSitesCachingRules, which it provides.
// Lives as long as the hub; main loop only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "config/KWSitesRegistry.h"
#include "config/ports/KWSitesCachingRules.h"
#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"
#include "platform/foundation/URL.h"
#include "platform/net/URLRequest.h"
#include "rx/Subject.h"

namespace tolvan {

class KWSitesManager : public KWManager, public KWNonSessionManager, public KWSitesCachingRules {
 public:
  static constexpr double kRegistryTimeout = 300;

  explicit KWSitesManager(KWClientStream& stream);

  // --- Registry ----------------------------------------------------------------
  // "/zub/sites_registry/sites.json" on the content host ("/zub_dev/..." when
  // the sites or messenger test setting is on).
  std::optional<platform::URL> sitesURLForCurrentEnv() const;
  rx::Signal<Object> requestSitesRegistry();
  KWManagerCacheOptions cacheOpts();
  // The stored registry when younger than 300 s, else a fresh download.
  rx::Signal<Object> requestSitesRegistryIfNeeded();
  // The last stored registry of any age; null before the first download.
  std::shared_ptr<const KWSitesRegistry> sitesRegistry() override;
  void didBecomeActive(Application*) override;

  // --- Matching ------------------------------------------------------------------
  // Whether the pattern finds a match anywhere in the URL; false for an invalid pattern.
  static bool matchURL(const std::optional<platform::URL>& url, const std::string& pattern);
  std::optional<KWSitesRegistryItem> sitesRegistryItemForURL(const platform::URL& url);
  std::optional<KWSitesRegistryWebViewOpts> webViewOptsForURL(const platform::URL& url);
  // The site's deep-link parameters, placeholders "$<n>" filled from the
  // pattern's capture groups; null when the URL has no site or none.
  nlohmann::json deeplinkParamsForURL(const platform::URL& url);

  // --- Session keys -----------------------------------------------------------------
  // The login manager's key for the app id (a test may put its own in place).
  virtual rx::Signal<std::string> sessionKeyForAppID(uint32_t appID);
  // Fails with the wrong-session error outside a user session and with the
  // nil-result error when the URL's site carries no key (or may not get one).
  rx::Signal<std::string> sessionKeyForURL(const platform::URL& url);
  // The URL with the key, "region" and "lang" merged into its query (a
  // parameter already there keeps its value); the URL unchanged when no key
  // applies. Never fails.
  rx::Signal<platform::URL> addSessionKeyIfNeededToURL(const platform::URL& url);
  // https, a publisher host, and the site's pattern matching from the URL's start.
  static bool mayCarrySessionKey(const platform::URL& url, const KWSitesRegistryItem& site);
  static bool isPublisherHost(const std::string& host);

  // --- Caching questions ---------------------------------------------------------------
  bool isHTMLCachingEnabledForURL(const platform::URL& url) override;
  bool isStaticFileCachingEnabledForRequest(const platform::net::URLRequest& request) override;
  // With HTML caching on for the URL, a request marked "X-KWCache:
  // updateCacheWithoutReload"; else a plain request.
  platform::net::URLRequest HTMLCachingRequestForURLIfNeeded(const platform::URL& url) override;
  // A freshly loaded page differed from its cached copy: announced on
  // didUpdateCacheForRequest when its site's caching mode is "reloadIfNotEqual".
  void cacheHandlerDidUpdateCache(const platform::net::URLRequest& request) override;
  rx::Signal<platform::net::URLRequest> didUpdateCacheForRequest() const { return didUpdateCache_.signal(); }
  ~KWSitesManager() override;

 private:
  // The first matching site, kept alive by its registry; no copy.
  struct SiteRef {
    std::shared_ptr<const KWSitesRegistry> registry;
    const KWSitesRegistryItem* site = nullptr;
    explicit operator bool() const { return site != nullptr; }
    const KWSitesRegistryItem* operator->() const { return site; }
  };
  SiteRef siteFor(const std::optional<platform::URL>& url);
  rx::Subject<platform::net::URLRequest> didUpdateCache_;
  std::optional<KWManagerCacheOptions> cacheOpts_;
  std::string cacheOptsURL_;
};

}  // namespace tolvan
