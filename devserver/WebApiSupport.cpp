#include "devserver/WebApiSupport.h"

#include <chrono>
#include <mutex>
#include <utility>

#include "platform/foundation/Clock.h"

namespace devserver {

namespace {

std::mutex& registryMutex() {
  static std::mutex m;
  return m;
}
std::map<std::pair<const DevServer*, std::string>, std::shared_ptr<void>>& registry() {
  static std::map<std::pair<const DevServer*, std::string>, std::shared_ptr<void>> r;
  return r;
}

}  // namespace

void WebApiRegistry::put(const DevServer& server, std::string_view api, std::shared_ptr<void> instance) {
  std::lock_guard lock(registryMutex());
  registry()[{&server, std::string(api)}] = std::move(instance);
}

std::shared_ptr<void> WebApiRegistry::get(const DevServer& server, std::string_view api) {
  std::lock_guard lock(registryMutex());
  auto it = registry().find({&server, std::string(api)});
  return it == registry().end() ? nullptr : it->second;
}

int64_t webApiNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(platform::clock().now().time_since_epoch()).count();
}

void WebApiSessions::add(const std::string& key, uint64_t uid, std::optional<int64_t> expiry) {
  sessions_[key] = Entry{uid, expiry};
}

WebApiSessions::Lookup WebApiSessions::lookup(std::string_view key, int64_t now) const {
  if (key.empty()) return {};
  if (auto it = sessions_.find(key); it != sessions_.end()) {
    if (it->second.expiry && now >= *it->second.expiry) return {Status::Expired, it->second.uid};
    return {Status::Valid, it->second.uid};
  }
  const std::string prefix = "session-" + std::to_string(appID_) + "-";
  if (key.substr(0, prefix.size()) == prefix) return {Status::Valid, defaultUser_};
  return {};
}

std::optional<uint64_t> WebApiSessions::userOf(std::string_view key, int64_t now) const {
  auto found = lookup(key, now);
  if (found.status != Status::Valid) return std::nullopt;
  return found.uid;
}

}  // namespace devserver
