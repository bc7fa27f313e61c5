/*
 * Maps the category file to models and looks up a category, first by app and then by region.
 */
#include "live/broadcast/KWTVStreamCategories.h"

namespace tolvan {

KW_JSON_SCHEMA(KWTVStreamAppCategory, kwProperty(&KWTVStreamAppCategory::bundleID, "bundle_id"),
               kwProperty(&KWTVStreamAppCategory::categoryID, "cat_id"))

KW_JSON_SCHEMA(KWTVStreamOtherCategory, kwProperty(&KWTVStreamOtherCategory::region, "region"),
               kwProperty(&KWTVStreamOtherCategory::categoryID, "cat_id"))

KW_JSON_SCHEMA(KWTVStreamCategories, kwProperty(&KWTVStreamCategories::apps, "apps"),
               kwProperty(&KWTVStreamCategories::others, "others"))

std::optional<uint32_t> KWTVStreamCategories::categoryIDFor(const std::string& bundleID,
                                                            const std::string& region) const {
  // With apps {a: 5} and others {SG: 9}, ("a", "SG") gives 5, ("b", "SG") gives 9 and ("b", "US")
  // gives none. An id of 0 in the file is returned like any other.
  for (const auto& app : apps)
    if (app.bundleID == bundleID) return app.categoryID;
  for (const auto& other : others)
    if (other.region == region) return other.categoryID;
  return std::nullopt;
}

}  // namespace tolvan
