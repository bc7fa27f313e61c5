// Arbitrary bytes as the top-up metadata file and as a cached option list:
// a record or nothing, never a crash; a decoded record encodes and decodes
// to itself (the cache keeps the coded form).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "payments/CrystalTopupRecords.h"
#include "platform/foundation/BoundedJSON.h"

using namespace tolvan;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto parsed = platform::parseBoundedJSON(std::span<const uint8_t>(data, size));
  if (!parsed) return 0;
  if (auto list = CrystalTopupMetadataList::fromJSON(*parsed))
    if (CrystalTopupMetadataList::fromJSON(list->toJSON()) != list) std::abort();
  if (auto options = CrystalTopupOptionList::fromJSON(*parsed)) {
    if (CrystalTopupOptionList::fromJSON(options->toJSON()) != options) std::abort();
    for (const auto& o : options->options) (void)o.localizedPrice();
  }
  return 0;
}
