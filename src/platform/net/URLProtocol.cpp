/*
 * Keeps one process-wide list of handler registrations and picks from it the handler for a
 * request. The mutex guards the list only; protocolFor() copies the list under it and asks the
 * handlers afterwards. The property functions work on the given request alone and touch no shared
 * state.
 */
#include "platform/net/URLProtocol.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace platform::net {
namespace {

struct Registration {
  std::string name;
  URLProtocol::CanInit canInit;
  URLProtocol::Make make;
};

std::mutex gURLProtocolMutex;
std::vector<Registration>& registrations() {
  static std::vector<Registration> list;
  return list;
}

}  // namespace

void URLProtocol::registerClass(const std::string& name, CanInit canInit, Make make) {
  std::lock_guard lock(gURLProtocolMutex);
  auto& list = registrations();
  // Removing the old entry and appending the new one also moves a re-registered name to the end,
  // so it is asked first.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Registration& r) { return r.name == name; }),
             list.end());
  list.push_back({name, std::move(canInit), std::move(make)});
}

void URLProtocol::unregisterClass(const std::string& name) {
  std::lock_guard lock(gURLProtocolMutex);
  auto& list = registrations();
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Registration& r) { return r.name == name; }),
             list.end());
}

void URLProtocol::unregisterAll() {
  std::lock_guard lock(gURLProtocolMutex);
  registrations().clear();
}

std::shared_ptr<URLProtocol> URLProtocol::protocolFor(const URLRequest& request,
                                                      std::weak_ptr<URLProtocolClient> client) {
  // A handler that is unregistered while this walk runs may still be asked, since the walk reads
  // the copy.
  std::vector<Registration> snapshot;
  {
    std::lock_guard lock(gURLProtocolMutex);
    snapshot = registrations();
  }
  // Handlers run outside the lock: they may register others or load themselves.
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    // The first handler to accept decides: if its make returns null, the caller gets null and
    // earlier registrations are not asked.
    if (it->canInit && it->canInit(request)) return it->make(request, client);
  }
  return nullptr;
}

std::optional<std::string> URLProtocol::propertyForKey(const std::string& key, const URLRequest& request) {
  auto it = request.properties.find(key);
  if (it == request.properties.end()) return std::nullopt;
  return it->second;
}

void URLProtocol::setProperty(const std::string& value, const std::string& key, URLRequest& request) {
  request.properties[key] = value;
}

void URLProtocol::removeProperty(const std::string& key, URLRequest& request) {
  request.properties.erase(key);
}

}  // namespace platform::net
