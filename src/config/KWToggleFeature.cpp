/*
 * Converts the toggle file to a map from feature key to entry and back. A download passes through
 * `fromFile`, directly or by way of `fromJSON`, and an archived copy through the decoding
 * constructor; both fill the map in `read`. The archive is written from the map and not from the
 * original file, so entries that `read` left out are not stored.
 */
#include "config/KWToggleFeature.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "util/KWErrorUtility.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {

// `feature` is not part of the schema, since in the file it is the key and not a member; `read`
// fills it in.
KW_JSON_SCHEMA(KWToggleFeatureItem, kwProperty(&KWToggleFeatureItem::enableAllRegions, "enable_all_regions"),
               kwProperty(&KWToggleFeatureItem::enabledRegions, "enabled_regions"))

KW_JSON_SCHEMA(KWToggleFile, kwProperty(&KWToggleFile::toggles, "toggles"))

std::variant<std::shared_ptr<KWToggleFeature>, platform::Error> KWToggleFeature::fromFile(
    const KWToggleFile& file) {
  // A file without "toggles" leaves the member null and is refused here too.
  if (!file.toggles.is_object()) return KWErrorUtility::wrongResultError();
  auto model = std::make_shared<KWToggleFeature>();
  model->read(file.toggles);
  return model;
}

std::variant<std::shared_ptr<KWToggleFeature>, platform::Error> KWToggleFeature::fromJSON(
    const nlohmann::json& file) {
  auto mapped = KWJSONAdaptor::modelOfClass<KWToggleFile>(file);
  if (!mapped) return mapped.error();
  return fromFile(*mapped);
}

KWToggleFeature::KWToggleFeature(platform::KeyedUnarchiver& coder) {
  auto stored = coder.decodeJSON("toggles");
  // Otherwise the map stays empty.
  if (stored && stored->is_object()) read(*stored);
}

void KWToggleFeature::read(const nlohmann::json& toggles) {
  toggleMap_.clear();
  for (const auto& [key, value] : toggles.items()) {
    // The mapping refuses a value that is not an object, and so leaves the entry out.
    auto item = KWJSONAdaptor::modelOfClass<KWToggleFeatureItem>(value);
    if (!item) continue;
    KWToggleFeatureItem entry = std::move(item).value();
    entry.feature = key;
    toggleMap_.emplace(key, std::move(entry));
  }
}

nlohmann::json KWToggleFeature::jsonDictionary() const {
  nlohmann::json out = nlohmann::json::object();
  // `out[key]` creates the entry, which the adaptor then fills in place.
  for (const auto& [key, item] : toggleMap_) KWJSONAdaptor::JSONDictionaryFromModel(item, out[key]);
  return out;
}

void KWToggleFeature::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeJSON(jsonDictionary(), "toggles");
}

void KWToggleFeature::registerClass() {
  static const bool registered = platform::registerArchivable<KWToggleFeature>(kClassName);
  (void)registered;
}

}  // namespace tolvan
