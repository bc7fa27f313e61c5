// Arbitrary objects through a reader with a field of every kind the
// declarative reader converts: nothing crashes, and whatever converts holds
// only values its members can take.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "util/KWJSONFields.h"

namespace {

struct Every {
  uint64_t forumID = 0;
  uint32_t gameID = 0;
  int32_t signedID = 0;
  int64_t theme = 0;
  double inset = 0;
  bool selected = false;
  std::string name;
  std::optional<platform::Color> color;
  std::optional<uint32_t> category;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto value = nlohmann::json::parse(data, data + size, nullptr, false);
  static const auto fields = tolvan::KWJSONFields<Every>()
                                 .field("forumID", &Every::forumID)
                                 .field("gameID", &Every::gameID)
                                 .field("signedID", &Every::signedID)
                                 .field("theme", &Every::theme)
                                 .field("bottomInset", &Every::inset)
                                 .field("selected", &Every::selected)
                                 .field("channelID", &Every::name)
                                 .field("listItemBgColor", &Every::color)
                                 .field("categoryID", &Every::category);
  if (auto read = fields.read(value)) {
    if (read->inset != read->inset) std::abort();  // never NaN
    if (read->color && (read->color->a < 0 || read->color->a > 1)) std::abort();
  }
  return 0;
}
