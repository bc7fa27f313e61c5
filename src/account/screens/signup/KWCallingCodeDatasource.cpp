/*
 * Sorts countries into titled sections with ICU's alphabetic index, and picks those whose name
 * holds a search text. Neither function keeps state; the results share the item pointers of the
 * lists passed in. If ICU fails, the countries still appear, gathered under "#".
 */
#include "account/screens/signup/KWCallingCodeDatasource.h"

#include <algorithm>
#include <map>
#include <memory>

#include <unicode/alphaindex.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace tolvan {
namespace {

// Folds case by the root locale, so the device language has no say: in Turkish rules "I" would
// become a dotless i and miss "i".
std::string lower(const std::string& text) {
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
  u.toLower(icu::Locale::getRoot());
  std::string out;
  u.toUTF8String(out);
  return out;
}

}  // namespace

std::vector<KWCallingCodeSection> callingCodeSections(const KWCountryPhoneService::Items& all,
                                                      const KWCountryPhoneService::Items& featured,
                                                      const std::string& collationLanguage) {
  std::string id = collationLanguage;
  std::replace(id.begin(), id.end(), '-', '_');
  UErrorCode status = U_ZERO_ERROR;
  icu::AlphabeticIndex index(icu::Locale(id.c_str()), status);
  std::unique_ptr<icu::AlphabeticIndex::ImmutableIndex> immutable(
      U_SUCCESS(status) ? index.buildImmutableIndex(status) : nullptr);
  // Bucket number -> its title and items, in collation order; names outside
  // the language's letters fall into "#".
  std::map<int32_t, KWCallingCodeSection> buckets;
  for (const auto& item : all) {
    // ICU numbers its buckets from 0, so -1 puts countries without an index ahead of them in the
    // map.
    int32_t bucket = -1;
    std::string title = "#";
    if (immutable && U_SUCCESS(status)) {
      UErrorCode s = U_ZERO_ERROR;
      bucket = immutable->getBucketIndex(icu::UnicodeString::fromUTF8(item->localizedName()), s);
      const icu::AlphabeticIndex::Bucket* b = U_SUCCESS(s) ? immutable->getBucket(bucket) : nullptr;
      // Labels of the underflow, inflow and overflow buckets are not normal ones and keep "#".
      if (b && b->getLabelType() == U_ALPHAINDEX_NORMAL) {
        title.clear();
        b->getLabel().toUTF8String(title);
      }
    }
    auto& section = buckets[bucket];
    section.sectionTitle = title;
    section.items.push_back(item);
  }
  std::vector<KWCallingCodeSection> out;
  if (!featured.empty()) out.push_back({"#", featured});
  for (auto& [bucket, section] : buckets) {
    // Names compare byte by byte; equal names keep their order in `all`.
    std::stable_sort(section.items.begin(), section.items.end(),
                     [](const auto& a, const auto& b) { return a->localizedName() < b->localizedName(); });
    out.push_back(std::move(section));
  }
  return out;
}

KWCountryPhoneService::Items callingCodeSearchResults(const KWCountryPhoneService::Items& all,
                                                      const std::string& searchString) {
  KWCountryPhoneService::Items out;
  const std::string needle = lower(searchString);
  // find("") matches at position 0, so without this return an empty text would list every country.
  if (needle.empty()) return out;
  for (const auto& item : all)
    if (lower(item->localizedName()).find(needle) != std::string::npos) out.push_back(item);
  return out;
}

}  // namespace tolvan
