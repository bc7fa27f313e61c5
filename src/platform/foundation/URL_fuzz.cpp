// URLs and query strings arrive from servers, pages, deep links and other apps.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/foundation/PercentEncoding.h"
#include "platform/foundation/URL.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The first line is parsed as a URL, the rest as a reference resolved against it.
  const size_t newline = text.find('\n');
  const std::string_view first = text.substr(0, newline);
  const std::string_view rest =
      newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
  if (auto url = platform::URL::parse(first)) {
    (void)url->queryItems();
    (void)url->path();
    if (auto resolved = url->resolve(rest)) (void)resolved->absoluteString();
    auto copy = *url;
    copy.setQueryItems(copy.queryItems());
    copy.setPath(copy.path());
    (void)platform::URL::parse(copy.absoluteString());
  }
  (void)platform::formDecode(text);
  (void)platform::percentDecode(text);
  return 0;
}
