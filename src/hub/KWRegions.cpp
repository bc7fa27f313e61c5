/*
 * Converts the region pair to and from a keyed archive through a private wrapper, which keeps the
 * archiver types out of the header. Encoding writes both halves by name; decoding filters each
 * through the region check before the pair is handed out.
 */
#include "hub/KWRegions.h"

#include "hub/KWRegionCodes.h"
#include "platform/foundation/Archivable.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace tolvan {
namespace {

std::optional<std::string> knownRegion(std::optional<std::string> code) {
  // Tests presence before dereferencing; a country code such as HK is dropped as well, since it is
  // not a region.
  if (code && isRegionCode(*code)) return code;
  return std::nullopt;
}

class ArchivedRegions : public platform::Archivable {
 public:
  explicit ArchivedRegions(KWRegions regions) : regions(std::move(regions)) {}
  explicit ArchivedRegions(platform::KeyedUnarchiver& coder) {
    regions.serverRegion = knownRegion(coder.decodeString("serverRegion"));
    regions.userRegion = knownRegion(coder.decodeString("userRegion"));
  }
  std::string archiveClassName() const override { return KWRegions::kClassName; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override {
    auto put = [&coder](const std::optional<std::string>& value, const char* key) {
      if (value)
        coder.encodeString(*value, key);
      else
        coder.encodeNull(key);
    };
    put(regions.serverRegion, "serverRegion");
    put(regions.userRegion, "userRegion");
  }
  KWRegions regions;
};

// Runs at static initialization and ties the archived class name to the wrapper type.
const bool kRegionsRegistered = platform::registerArchivable<ArchivedRegions>(KWRegions::kClassName);

}  // namespace

std::vector<std::uint8_t> KWRegions::archivedData() const {
  (void)kRegionsRegistered;
  auto data = platform::KeyedArchiver::archivedDataWithRootObject(ArchivedRegions(*this));
  return data ? std::move(*data) : std::vector<std::uint8_t>();
}

std::optional<KWRegions> KWRegions::fromArchivedData(std::span<const std::uint8_t> data) {
  (void)kRegionsRegistered;
  auto root = platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<ArchivedRegions>(data, kClassName);
  // Both the result and the object pointer in it must be set before the pair is read.
  if (!root || !*root) return std::nullopt;
  return (*root)->regions;
}

}  // namespace tolvan
