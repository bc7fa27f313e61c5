/*
 * Keeps one process-wide table of API instances by server and name, resolves session keys to users
 * at a given time, and fills host placeholders into JSON replies. The table has its own lock,
 * while the session map relies on its owner's.
 */
#include "devserver/WebApiSupport.h"

#include <chrono>
#include <mutex>
#include <utility>

#include <nlohmann/json.hpp>

#include "devserver/HttpMessage.h"
#include "platform/foundation/Clock.h"

namespace devserver {

namespace {

// Created on first use, so the mutex and the table are ready whenever the first server registers.
std::mutex& webApiSupportRegistryMutex() {
  static std::mutex m;
  return m;
}
std::map<std::pair<const DevServer*, std::string>, std::shared_ptr<void>>& webApiSupportRegistry() {
  static std::map<std::pair<const DevServer*, std::string>, std::shared_ptr<void>> r;
  return r;
}

}  // namespace

void WebApiRegistry::put(const DevServer& server, std::string_view api, std::shared_ptr<void> instance) {
  std::lock_guard lock(webApiSupportRegistryMutex());
  // Registering the same name again for a server replaces the earlier instance.
  webApiSupportRegistry()[{&server, std::string(api)}] = std::move(instance);
}

std::shared_ptr<void> WebApiRegistry::get(const DevServer& server, std::string_view api) {
  std::lock_guard lock(webApiSupportRegistryMutex());
  auto it = webApiSupportRegistry().find({&server, std::string(api)});
  return it == webApiSupportRegistry().end() ? nullptr : it->second;
}

int64_t webApiNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(platform::clock().now().time_since_epoch()).count();
}

void WebApiSessions::add(const std::string& key, uint64_t uid, std::optional<int64_t> expiry) {
  sessions_[key] = Entry{uid, expiry};
}

// Registered keys are looked at first, so a key added with an expiry can run out even if it also
// has the app's prefix.
WebApiSessions::Lookup WebApiSessions::lookup(std::string_view key, int64_t now) const {
  if (key.empty()) return {};
  if (auto it = sessions_.find(key); it != sessions_.end()) {
    // The expiry second itself is already too late: with expiry 100, a key is valid at 99 and
    // expired at 100. The user is still reported, so a caller can tell whose key ran out.
    if (it->second.expiry && now >= *it->second.expiry) return {Status::Expired, it->second.uid};
    return {Status::Valid, it->second.uid};
  }
  // The closing dash keeps app ids apart: "session-1000-" does not match a key that begins
  // "session-10001-".
  const std::string prefix = "session-" + std::to_string(appID_) + "-";
  if (key.substr(0, prefix.size()) == prefix) return {Status::Valid, defaultUser_};
  return {};
}

std::optional<uint64_t> WebApiSessions::userOf(std::string_view key, int64_t now) const {
  auto found = lookup(key, now);
  if (found.status != Status::Valid) return std::nullopt;
  return found.uid;
}

std::string replacedAll(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
  // again. `from` must not be empty.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

nlohmann::json withStreamHosts(const nlohmann::json& value, const HttpRequest& request) {
  std::string host = request.header("Host").value_or("127.0.0.1");
  std::string backup1 = "backup1.devserver.test", backup2 = "backup2.devserver.test";
  if (host.find(':') != std::string::npos) {
    backup1 = "localhost";
    backup2 = "127.0.0.1";
  } else if (auto dot = host.find('.'); dot != std::string::npos) {
    backup1 = "backup1" + host.substr(dot);
    backup2 = "backup2" + host.substr(dot);
  }
  std::string text = value.dump();
  auto replaceAll = [&text](const std::string& from, const std::string& raw) {
    // The host comes from the request and lands inside JSON text, so it is escaped as a JSON
    // string first, and then the two outer quotes are cut off.
    const std::string quoted = nlohmann::json(raw).dump();
    text = replacedAll(std::move(text), from, quoted.substr(1, quoted.size() - 2));
  };
  replaceAll("{stream}", host);
  replaceAll("{backup1}", backup1);
  replaceAll("{backup2}", backup2);
  // Parsing does not throw here; text that fails to parse would give a discarded value.
  return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace devserver
