#pragma once
// The feature toggle file: feature key -> whether it is on in every region
// or in the listed region codes. Kept in the manager object cache as the
// file's JSON. Both the file and its entries are read by the declarative
// mapping (KW_JSON_SCHEMA in the .cpp).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/foundation/Archivable.h"
#include "platform/foundation/Error.h"
#include "webapi/KWJSONModel.h"

namespace platform {
class KeyedUnarchiver;
}

namespace tolvan {

// One entry of the file, as the file writes it; `feature` is its key there.
struct KWToggleFeatureItem {
  std::string feature;
  bool enableAllRegions = false;
  std::optional<std::vector<std::string>> enabledRegions;
  KW_JSON_MODEL(KWToggleFeatureItem)
};

// The file as the content CDN serves it: "toggles" maps each feature key to
// an entry. The keys are the features, so the map is read entry by entry.
struct KWToggleFile {
  nlohmann::json toggles;
  KW_JSON_MODEL(KWToggleFile)
};

class KWToggleFeature : public platform::Archivable {
 public:
  static constexpr const char* kClassName = "KWToggleFeature";

  // The toggles of a file. A file whose "toggles" is not an object is of the
  // wrong shape: an error (client domain, code 2), so that the toggles in
  // force stay. An entry the mapping refuses (not an object, a flag that is
  // neither boolean nor number, regions that are not a list of texts) is
  // left out.
  static std::variant<std::shared_ptr<KWToggleFeature>, platform::Error> fromFile(const KWToggleFile& file);
  // The same from the file's JSON; a file that is not an object is the
  // mapping's error.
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
