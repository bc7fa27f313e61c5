// Feeds arbitrary bytes to the parser of every message wrapper. A parse never
// fails hard, and what a wrapper writes it reads back unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "protocol/MoxProtobufObject.h"
#include "protocol/MoxWrapperRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tolvan::MoxByteView input(data, size);
  for (auto name : tolvan::moxWrapperClassNames()) {
    auto first = tolvan::makeMoxWrapper(name);
    first->parseFromData(input);
    const std::vector<std::uint8_t> written = first->convertToData();
    auto second = tolvan::makeMoxWrapper(name);
    second->parseFromData(written);
    if (!second->isEqual(*first) || second->convertToData() != written) std::abort();
    (void)first->description();
  }
  return 0;
}
