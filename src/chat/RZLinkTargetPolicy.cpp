#include "chat/RZLinkTargetPolicy.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/foundation/URL.h"

namespace tolvan {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool internalIPv4(uint32_t a) {
  auto in = [a](uint32_t net, int bits) { return (a >> (32 - bits)) == (net >> (32 - bits)); };
  return in(0x00000000, 8) || in(0x7F000000, 8) || in(0x0A000000, 8) || in(0xAC100000, 12) ||
         in(0xC0A80000, 16) || in(0xA9FE0000, 16) || in(0x64400000, 10) || a == 0xFFFFFFFF;
}

// The text between "//" and the path, query or fragment.
std::string_view authorityOf(std::string_view text) {
  const size_t slashes = text.find("//");
  if (slashes == std::string_view::npos) return {};
  const std::string_view rest = text.substr(slashes + 2);
  return rest.substr(0, rest.find_first_of("/?#"));
}

}  // namespace

RZLinkTargetPolicy::RZLinkTargetPolicy(std::vector<std::string> allowedTestHosts) {
  for (auto& host : allowedTestHosts) allowedTestHosts_.push_back(lower(host));
}

bool RZLinkTargetPolicy::isInternalHost(std::string_view hostText) {
  std::string host = lower(hostText);
  while (!host.empty() && host.back() == '.') host.pop_back();
  if (host.empty()) return true;
  if (host == "localhost" || (host.size() > 10 && host.ends_with(".localhost"))) return true;
  if (host.front() == '[' && host.back() == ']') {
    std::string literal = host.substr(1, host.size() - 2);
    if (auto zone = literal.find('%'); zone != std::string::npos) literal.resize(zone);
    std::array<uint8_t, 16> b{};
    if (inet_pton(AF_INET6, literal.c_str(), b.data()) != 1) return true;  // unreadable: refuse
    static constexpr std::array<uint8_t, 16> kZero{};
    bool unspecified = b == kZero;
    bool loopback = std::equal(b.begin(), b.end() - 1, kZero.begin()) && b[15] == 1;
    bool uniqueLocal = (b[0] & 0xFE) == 0xFC;
    bool linkLocal = b[0] == 0xFE && (b[1] & 0xC0) == 0x80;
    bool mapped = std::all_of(b.begin(), b.begin() + 10, [](uint8_t x) { return x == 0; }) && b[10] == 0xFF &&
                  b[11] == 0xFF;
    if (mapped)
      return internalIPv4(uint32_t(b[12]) << 24 | uint32_t(b[13]) << 16 | uint32_t(b[14]) << 8 | b[15]);
    // The forms that carry an IPv4 address some stack may still reach it by:
    // IPv4-compatible (::a.b.c.d, long deprecated) and NAT64 (64:ff9b::/96,
    // 64:ff9b:1::/48). No public page needs them.
    const bool compatible = std::all_of(b.begin(), b.begin() + 12, [](uint8_t x) { return x == 0; });
    const bool nat64 = b[0] == 0x00 && b[1] == 0x64 && b[2] == 0xFF && b[3] == 0x9B &&
                       ((b[4] == 0 && b[5] == 0) || (b[4] == 0 && b[5] == 1));
    return unspecified || loopback || uniqueLocal || linkLocal || compatible || nat64;
  }
  // inet_aton also reads the short and numeric forms ("127.1", "2130706433", "0x7f.1").
  in_addr v4{};
  if (inet_aton(host.c_str(), &v4) == 1) return internalIPv4(ntohl(v4.s_addr));
  return false;
}

bool RZLinkTargetPolicy::allows(std::string_view text) const {
  auto url = platform::URL::parse(text);
  if (!url || !url->isHTTP() || url->isOpaque()) return false;
  // An escape in the authority reads one way here and another way wherever
  // it gets decoded ("http://127.0.0.1%2f@host/"): no page needs one.
  if (authorityOf(text).find('%') != std::string_view::npos) return false;
  std::string host = lower(url->host());
  if (std::find(allowedTestHosts_.begin(), allowedTestHosts_.end(), host) != allowedTestHosts_.end())
    return true;
  return !isInternalHost(host);
}

}  // namespace tolvan
