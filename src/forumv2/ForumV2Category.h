#pragma once
// A forum's thread categories, and the pseudo category of a thread without
// one (id 0), shown by the phrase "ky_no_category".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "forumv2/ForumV2Coding.h"

namespace tolvan {

// Categories.
struct ForumV2CategoryParams {
  uint64_t forumID = 0;
  std::optional<std::string> sessionKey;
  KW_JSON_MODEL(ForumV2CategoryParams)
};
FORUMV2_CODING(ForumV2CategoryParams)

struct ForumV2CategoryItem {
  uint32_t id = 0;  // 0: no category
  std::string name;
  bool operator==(const ForumV2CategoryItem&) const = default;
  // The "ky_no_category" phrase for id 0, else the name.
  std::string categoryDisplayName() const;
  // Id 0 named by the phrase at the moment of the call.
  static ForumV2CategoryItem noCategoryItem();
};
FORUMV2_CODING(ForumV2CategoryItem)

struct ForumV2CategoryList {
  std::vector<ForumV2CategoryItem> categories;
  KW_JSON_MODEL(ForumV2CategoryList)
};
FORUMV2_CODING(ForumV2CategoryList)

}  // namespace tolvan
