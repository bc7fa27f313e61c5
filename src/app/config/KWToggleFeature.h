#pragma once
// The feature toggle file: feature key -> whether it is on in every region
// or in the listed region codes. Kept in the manager object cache as the
// file's JSON.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/foundation/Archivable.h"
#include "platform/foundation/Error.h"

namespace platform {
class KeyedUnarchiver;
}

namespace tolvan {

struct KWToggleFeatureItem {
  std::string feature;
  bool enableAllRegions = false;
  std::optional<std::vector<std::string>> enabledRegions;
};

class KWToggleFeature : public platform::Archivable {
 public:
  static constexpr const char* kClassName = "KWToggleFeature";

  // The toggles of a file. A file that is not an object, or whose "toggles"
  // is not an object, is of the wrong shape: an error (client domain, code
  // 2), so that the toggles in force stay. An entry that does not map (not an
  // object, a flag that is no boolean, regions that are not texts) is left out.
  static std::variant<std::shared_ptr<KWToggleFeature>, platform::Error> fromJSON(const nlohmann::json& file);
  explicit KWToggleFeature(platform::KeyedUnarchiver& coder);
  KWToggleFeature() = default;

  std::string archiveClassName() const override { return kClassName; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  static void registerClass();

  const std::map<std::string, KWToggleFeatureItem>& toggleMap() const { return toggleMap_; }
  // Each item as the file writes it.
  nlohmann::json jsonDictionary() const;

 private:
  void read(const nlohmann::json& toggles);
  std::map<std::string, KWToggleFeatureItem> toggleMap_;
};

}  // namespace tolvan
