#pragma once
// The URL protocol of the web caches: no logic of its own, every question
// and load goes to the caching half of the sites manager (KWSitesCaching).
// Registered once at launch (registerClass), for the app's own URL loading,
// which the web views' pages of sites that keep their pages go through
// (KWWebViewProvider); the files those pages load are the engine's own.

#include <memory>

#include "platform/net/URLProtocol.h"

namespace tolvan {

class KWSitesCaching;

class KWCachingURLProtocol : public platform::net::URLProtocol,
                             public std::enable_shared_from_this<KWCachingURLProtocol> {
 public:
  static constexpr const char* kClassName = "KWCachingURLProtocol";

  KWCachingURLProtocol(platform::net::URLRequest request,
                       std::weak_ptr<platform::net::URLProtocolClient> client,
                       std::weak_ptr<KWSitesCaching> caching);

  static void registerClass(std::weak_ptr<KWSitesCaching> caching);
  static bool canInitWithRequest(const platform::net::URLRequest& request,
                                 const std::weak_ptr<KWSitesCaching>& caching);

  void startLoading() override;
  void stopLoading() override;

 private:
  std::weak_ptr<KWSitesCaching> caching_;
};

}  // namespace tolvan
