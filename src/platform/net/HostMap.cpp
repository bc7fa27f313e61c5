/*
 * Holds the table that redirects host names to other addresses and answers from it in two forms:
 * one target for a socket, or a list of rules for libcurl. Names are lower-cased both when stored
 * and when looked up, so letter case does not matter. Each public operation takes the mutex and
 * returns copies, so callers hold nothing that a later change could invalidate. Configured aliases
 * enter through the same add() as entries made by code.
 */
#include "platform/net/HostMap.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/foundation/Configuration.h"
#include "platform/foundation/JSONNumbers.h"

namespace platform::net {
namespace {

std::string hostMapLower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::string bracketed(const std::string& host) {
  // A colon marks an IPv6 address, whose own colons would clash with the separators: `::1` becomes
  // `[::1]`.
  return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

}  // namespace

void HostMap::add(std::string host, uint16_t port, HostTarget target, Transport transport) {
  std::lock_guard lock(mutex_);
  host = hostMapLower(std::move(host));
  // The key is unique, and a replaced entry keeps its position in the list.
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.host == host && e.port == port && e.transport == transport;
  });
  Entry entry{host, port, transport, std::move(target)};
  if (it != entries_.end()) {
    *it = std::move(entry);
  } else {
    entries_.push_back(std::move(entry));
  }
}

void HostMap::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

bool HostMap::empty() const {
  std::lock_guard lock(mutex_);
  return entries_.empty();
}

std::vector<HostMap::Entry> HostMap::entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::optional<HostTarget> HostMap::lookup(const std::string& hostIn, uint16_t port,
                                          Transport transport) const {
  std::lock_guard lock(mutex_);
  const std::string host = hostMapLower(hostIn);
  const Entry* best = nullptr;
  int bestScore = -1;
  for (const auto& e : entries_) {
    if (e.host != host) continue;
    if (e.port != 0 && e.port != port) continue;
    if (e.transport != Transport::Any && e.transport != transport) continue;
    // An exact port outweighs an exact transport: for port 443 over TCP, an entry for 443 and any
    // transport scores 2 and beats one for any port and TCP, which scores 1. Two matching entries
    // cannot tie, since their keys would be equal.
    int score = (e.port != 0 ? 2 : 0) + (e.transport != Transport::Any ? 1 : 0);
    if (score > bestScore) {
      best = &e;
      bestScore = score;
    }
  }
  if (!best) return std::nullopt;
  return best->target;
}

std::vector<std::string> HostMap::curlConnectTo() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> lines;
  // libcurl uses the first matching line: specific ports first.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& e : entries_) {
      if (e.transport == Transport::Udp) continue;
      if ((pass == 0) != (e.port != 0)) continue;
      std::string from = bracketed(e.host) + ":" + (e.port ? std::to_string(e.port) : std::string());
      lines.push_back(from + ":" + bracketed(e.target.host) + ":" +
                      (e.target.port ? std::to_string(e.target.port) : std::string()));
    }
  }
  return lines;
}

HostMap& hostMap() {
  static HostMap map;
  return map;
}

void addConfiguredHostAliases(HostMap& map, const Configuration& configuration) {
  const nlohmann::json* aliases = configuration.find("hostAliases");
  if (!aliases || !aliases->is_object()) return;
  for (const auto& [name, to] : aliases->items()) {
    if (name.empty() || !to.is_object()) continue;
    const auto host = to.find("host");
    const auto port = to.find("port");
    if (host == to.end() || !host->is_string() || host->get<std::string>().empty() || port == to.end())
      continue;
    const auto number = jsonInt64(*port);
    // Checked before the cast, which would turn 65537 into port 1.
    if (!number || *number <= 0 || *number > 65535) continue;
    map.add(name, {host->get<std::string>(), static_cast<uint16_t>(*number)});
  }
}

}  // namespace platform::net
