// Set-Cookie fields come from any server the app talks to.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/net/HTTPCookie.h"
#include "platform/net/URLParts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Static, so the URL is parsed once and not again for every input.
  static const auto url = *platform::net::URLParts::parse("https://www.example.test/a/b/page");
  std::string_view field(reinterpret_cast<const char*>(data), size);
  auto cookie = platform::net::HTTPCookie::parseSetCookie(field, url, std::chrono::system_clock::now());
  // A rejected field is a normal result; only an accepted one goes on to URL matching and the
  // request header.
  if (cookie) {
    (void)cookie->matches(url);
    (void)platform::net::HTTPCookie::requestHeaderValue({*cookie});
  }
  return 0;
}
