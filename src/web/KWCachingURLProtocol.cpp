/*
 * Connects the URL loading system to the sites manager by forwarding each call through a weak
 * pointer. Registration hands over two closures, one that decides whether a request is taken and
 * one that builds the protocol object for it.
 */
#include "web/KWCachingURLProtocol.h"

#include "web/KWSitesCaching.h"

namespace tolvan {

KWCachingURLProtocol::KWCachingURLProtocol(platform::net::URLRequest request,
                                           std::weak_ptr<platform::net::URLProtocolClient> client,
                                           std::weak_ptr<KWSitesCaching> caching)
    : URLProtocol(std::move(request), std::move(client)), caching_(std::move(caching)) {}

bool KWCachingURLProtocol::canInitWithRequest(const platform::net::URLRequest& request,
                                              const std::weak_ptr<KWSitesCaching>& caching) {
  // Once the manager is gone the answer is no, and requests are not taken.
  auto sites = caching.lock();
  return sites && sites->canInitCachingWithRequest(request);
}

void KWCachingURLProtocol::registerClass(std::weak_ptr<KWSitesCaching> caching) {
  // Both closures hold the manager weakly, so the registration does not keep it alive.
  URLProtocol::registerClass(
      kClassName,
      [caching](const platform::net::URLRequest& request) { return canInitWithRequest(request, caching); },
      [caching](const platform::net::URLRequest& request,
                std::weak_ptr<platform::net::URLProtocolClient> client) {
        return std::make_shared<KWCachingURLProtocol>(request, std::move(client), caching);
      });
}

void KWCachingURLProtocol::startLoading() {
  // shared_from_this() needs an object owned by a shared_ptr, which the factory's make_shared
  // provides.
  if (auto sites = caching_.lock()) sites->startLoadingWithURLProtocol(shared_from_this());
}

void KWCachingURLProtocol::stopLoading() {
  if (auto sites = caching_.lock()) sites->stopLoadingWithURLProtocol(*this);
}

}  // namespace tolvan
