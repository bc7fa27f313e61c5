#include "config/KWSitesManager.h"

#include <nlohmann/json.hpp>

#include "config/KWContentHost.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "net/KWLoginManager.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/net/URLRequest.h"
#include "util/KWErrorUtility.h"
#include "util/KWSignalAdditions.h"
#include "util/URLUtilities.h"
#include "webapi/KWWebService.h"

namespace tolvan {
namespace {

using nlohmann::json;
using Object = KWManager::Object;

// Longer URLs are not matched at all: each match is bounded in steps, not in
// the length of the text it scans.
constexpr size_t kMaxMatchedURLLength = 8192;

bool searchAnywhere(const PCREPattern& regex, const std::string& text) {
  return text.size() <= kMaxMatchedURLLength && regex.search(text);
}

bool matchesFromStart(const PCREPattern& regex, const std::string& text) {
  return text.size() <= kMaxMatchedURLLength && regex.matchesFromStart(text);
}

std::string lowered(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

KWSitesManager::KWSitesManager(KWClientStream& stream) : KWManager(stream, "KWSitesManager") {
  KWSitesRegistry::registerClass();
}

std::optional<platform::URL> KWSitesManager::sitesURLForCurrentEnv() const {
  const bool test = KWContentHost::sitesConfigUseTest() || KWContentHost::imServerUseTest();
  return KWContentHost::urlForPath(KWContentHost::envPath(test, "sites_registry/sites.json"));
}

rx::Signal<Object> KWSitesManager::requestSitesRegistry() {
  auto url = sitesURLForCurrentEnv();
  auto service = stream().webService();
  if (!url || !service) return rx::Signal<Object>::error(KWErrorUtility::nilParamError());
  std::weak_ptr<KWWebServiceCore> weakService = service;
  return service->requestGETJSONWithURL(*url, json::object())
      .flattenMap([weakService](const json& body) -> rx::Signal<Object> {
        auto registry = KWSitesRegistry::fromJSON(body);
        if (auto* error = std::get_if<platform::Error>(&registry)) {
          if (auto s = weakService.lock()) s->handleError(*error);
          return rx::Signal<Object>::error(*error);
        }
        return rx::Signal<Object>::just(std::get<std::shared_ptr<KWSitesRegistry>>(registry));
      });
}

KWManagerCacheOptions KWSitesManager::cacheOpts() {
  auto url = sitesURLForCurrentEnv();
  const std::string text = url ? url->absoluteString() : std::string();
  // The options are remade only when the environment's URL changes, so the
  // object cache sees one source for one file.
  if (!cacheOpts_ || cacheOptsURL_ != text) {
    auto weak = platform::weakSelf(this);
    auto source = rx::Signal<Object>::defer([weak]() -> rx::Signal<Object> {
      auto self = weak.lock();
      return self ? self->requestSitesRegistry()
                  : rx::Signal<Object>::error(KWErrorUtility::nilResultError());
    });
    cacheOpts_ = KWManagerCacheOptions::withPath(platform::md5Hex(text + "v5"), source, kRegistryTimeout,
                                                 /*encrypt=*/false, nullptr, /*useDocumentsDirectory=*/true,
                                                 /*useRoot=*/true);
    cacheOpts_->valueClasses = {KWSitesRegistry::kClassName};
    cacheOptsURL_ = text;
  }
  return *cacheOpts_;
}

rx::Signal<Object> KWSitesManager::requestSitesRegistryIfNeeded() {
  return cache_objectWithOptions(cacheOpts());
}

std::shared_ptr<const KWSitesRegistry> KWSitesManager::sitesRegistry() {
  return std::dynamic_pointer_cast<const KWSitesRegistry>(cache_peekValueWithOptions(cacheOpts()));
}

void KWSitesManager::didBecomeActive(Application*) {
  kw_subscribeEmpty(requestSitesRegistryIfNeeded());
}

bool KWSitesManager::matchURL(const std::optional<platform::URL>& url, const std::string& pattern) {
  if (!url) return false;
  auto regex = KWSitesRegistry::compile(pattern);
  return regex && searchAnywhere(*regex, url->absoluteString());
}

KWSitesManager::SiteRef KWSitesManager::siteFor(const std::optional<platform::URL>& url) {
  if (!url) return {};
  auto registry = sitesRegistry();
  if (!registry) return {};
  for (const auto& site : registry->sites()) {
    if (site.regex && searchAnywhere(*site.regex, url->absoluteString())) return {registry, &site};
  }
  return {};
}

std::optional<KWSitesRegistryItem> KWSitesManager::sitesRegistryItemForURL(const platform::URL& url) {
  auto site = siteFor(url);
  return site ? std::optional<KWSitesRegistryItem>(*site.site) : std::nullopt;
}

std::optional<KWSitesRegistryWebViewOpts> KWSitesManager::webViewOptsForURL(const platform::URL& url) {
  auto site = siteFor(url);
  return site ? site->webViewOpts : std::nullopt;
}

json KWSitesManager::deeplinkParamsForURL(const platform::URL& url) {
  auto site = siteFor(url);
  if (!site) return nullptr;
  if (!site->deeplinkFromRegex.is_object() || !site->regex) return site->deeplinkParams;
  json params = site->deeplinkFromRegex;
  const std::string& text = url.absoluteString();
  if (text.size() > kMaxMatchedURLLength) return site->deeplinkParams;
  const auto matches = site->regex->allMatches(text);
  if (site->regex->isRefused()) return site->deeplinkParams;
  for (const auto& groups : matches) {
    for (size_t i = 0; i < groups.size(); ++i) {
      const std::string placeholder = "$" + std::to_string(i);
      for (auto& [key, value] : params.items()) {
        // A group that took no part in the match fills in the empty text.
        if (value.is_string() && value.get<std::string>() == placeholder) {
          value = groups[i].value_or(std::string());
          break;
        }
      }
    }
  }
  return params;
}

rx::Signal<std::string> KWSitesManager::sessionKeyForAppID(uint32_t appID) {
  auto login = stream().manager<KWLoginManager>();
  if (!login) return rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
  return login->sessionKeyForAppID(appID);
}

bool KWSitesManager::isPublisherHost(const std::string& host) {
  auto configuration = platform::Configuration::current();
  const json* domains = configuration ? configuration->find("web.publisherDomains") : nullptr;
  if (!domains || !domains->is_array() || host.empty()) return false;
  const std::string h = lowered(host);
  for (const auto& domain : *domains) {
    if (!domain.is_string()) continue;
    std::string d = lowered(domain.get<std::string>());
    if (!d.empty() && d.front() == '.') d.erase(0, 1);
    if (d.empty()) continue;
    if (h == d || (h.size() > d.size() && h.compare(h.size() - d.size(), d.size(), d) == 0 &&
                   h[h.size() - d.size() - 1] == '.'))
      return true;
  }
  return false;
}

bool KWSitesManager::mayCarrySessionKey(const platform::URL& url, const KWSitesRegistryItem& site) {
  return url.scheme() == "https" && isPublisherHost(url.host()) && site.regex &&
         matchesFromStart(*site.regex, url.absoluteString());
}

rx::Signal<std::string> KWSitesManager::sessionKeyForURL(const platform::URL& url) {
  auto weak = platform::weakSelf(this);
  return rx::Signal<std::string>::defer([weak, url]() -> rx::Signal<std::string> {
    auto self = weak.lock();
    if (!self) return rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
    if (self->stream().sessionType() != KWSessionTypeUser)
      return rx::Signal<std::string>::error(KWErrorUtility::wrongSessionError());
    auto site = self->siteFor(url);
    if (!site || !site->sessionKeyAppID || !mayCarrySessionKey(url, *site.site))
      return rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
    return self->sessionKeyForAppID(*site->sessionKeyAppID);
  });
}

rx::Signal<platform::URL> KWSitesManager::addSessionKeyIfNeededToURL(const platform::URL& url) {
  auto weak = platform::weakSelf(this);
  return sessionKeyForURL(url)
      .take(1)
      .map([](const std::string& key) { return std::optional<std::string>(key); })
      .catchReturn(std::nullopt)
      .map([weak, url](const std::optional<std::string>& key) -> platform::URL {
        auto self = weak.lock();
        if (!self || !key || key->empty()) return url;
        auto site = self->siteFor(url);
        if (!site || !site->sessionKeyAppID || !mayCarrySessionKey(url, *site.site)) return url;
        json params = {{site->sessionKeyParam, *key}, {"region", self->stream().region()}};
        if (const auto& locale = self->stream().locale()) params["lang"] = *locale;
        return kw_URLbyMergingParams(url, params);
      });
}

bool KWSitesManager::isHTMLCachingEnabledForURL(const platform::URL& url) {
  auto site = siteFor(url);
  return site && site->webViewOpts && site->webViewOpts->caching.has_value();
}

bool KWSitesManager::isStaticFileCachingEnabledForRequest(const platform::net::URLRequest& request) {
  auto referer = request.header("Referer");
  if (!referer) return false;
  auto page = platform::URL::parse(*referer);
  auto site = siteFor(page);
  if (!site || !site->caching) return false;
  for (const auto& pattern : site->caching->staticFiles) {
    if (matchURL(platform::URL::parse(request.url), pattern)) return true;
  }
  return false;
}

platform::net::URLRequest KWSitesManager::HTMLCachingRequestForURLIfNeeded(const platform::URL& url) {
  platform::net::URLRequest request(url.absoluteString());
  if (isHTMLCachingEnabledForURL(url)) request.setHeader("X-KWCache", "updateCacheWithoutReload");
  return request;
}

void KWSitesManager::cacheHandlerDidUpdateCache(const platform::net::URLRequest& request) {
  auto site = siteFor(platform::URL::parse(request.url));
  if (site && site->webViewOpts && site->webViewOpts->caching &&
      site->webViewOpts->caching->mode == "reloadIfNotEqual")
    didUpdateCache_.sendNext(request);
}

KWSitesManager::~KWSitesManager() {
  didUpdateCache_.sendCompleted();
}

}  // namespace tolvan
