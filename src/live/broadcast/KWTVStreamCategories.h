#pragma once
// The stream category file ("cat_ios.json" on the content CDN): categories
// per broadcast app (by bundle id) and the fallback per region. One element
// that does not map fails the whole file; keys other than "apps" and
// "others" are ignored.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "webapi/KWJSONModel.h"

namespace tolvan {

struct KWTVStreamAppCategory {
  std::string bundleID;
  uint32_t categoryID = 0;
  KW_JSON_MODEL(KWTVStreamAppCategory)
};

struct KWTVStreamOtherCategory {
  std::string region;
  uint32_t categoryID = 0;
  KW_JSON_MODEL(KWTVStreamOtherCategory)
};

struct KWTVStreamCategories {
  std::vector<KWTVStreamAppCategory> apps;
  std::vector<KWTVStreamOtherCategory> others;

  // The first app entry whose bundle id equals `bundleID` exactly, else the
  // first region entry of `region`, else none.
  std::optional<uint32_t> categoryIDFor(const std::string& bundleID, const std::string& region) const;
  KW_JSON_MODEL(KWTVStreamCategories)
};

}  // namespace tolvan
