// Feeds arbitrary bytes to the parser of a message wrapper: the first two bytes
// choose the wrapper, the rest is the message. The empty input goes to every
// wrapper. A parse never fails hard, and what a wrapper writes it reads back
// unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "protocol/MoxProtobufObject.h"
#include "protocol/MoxWrapperRegistry.h"

namespace {

void check(std::string_view name, tolvan::MoxByteView input) {
  auto first = tolvan::makeMoxWrapper(name);
  first->parseFromData(input);
  const std::vector<std::uint8_t> written = first->convertToData();
  auto second = tolvan::makeMoxWrapper(name);
  second->parseFromData(written);
  if (!second->isEqual(*first) || second->convertToData() != written) std::abort();
  (void)first->description();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& names = tolvan::moxWrapperClassNames();
  if (size < 2) {
    for (auto name : names) check(name, tolvan::MoxByteView(data, size));
    return 0;
  }
  const std::size_t index = ((std::size_t{data[0]} << 8) | data[1]) % names.size();
  check(names[index], tolvan::MoxByteView(data + 2, size - 2));
  return 0;
}
