/*
 * Turns category requests, categories and category lists into JSON objects and back, and picks the
 * name a category is shown by, with each decoder returning the first failure its ObjectReader met.
 */
#include "forumv2/ForumV2Category.h"

#include <nlohmann/json.hpp>

#include "util/PhraseLookup.h"

namespace tolvan {

using nlohmann::json;

// Categories.

KWJSONReadError fv2Decode(const json& v, ForumV2CategoryParams& out, const DecodeContext& cx) {
  // The forum ID is stored before the session key is read, so out can be half filled when an error
  // comes back.
  return ObjectReader(v, cx)
      .required("forum_id", out.forumID)
      .optional("session_key", out.sessionKey)
      .finish();
}
void fv2Encode(const ForumV2CategoryParams& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("forum_id", v.forumID).putIf("session_key", v.sessionKey);
}
FORUMV2_JSON_SCHEMA(ForumV2CategoryParams)

std::string ForumV2CategoryItem::categoryDisplayName() const {
  // Id 0 wins over the name it came with, while an empty name under another id stays empty.
  return id == 0 ? localizedPhrase("ky_no_category") : name;
}

ForumV2CategoryItem ForumV2CategoryItem::noCategoryItem() {
  // The phrase is stored as the name, so an item made earlier keeps its old text when the lookup
  // changes.
  return ForumV2CategoryItem{0, localizedPhrase("ky_no_category")};
}

KWJSONReadError fv2Decode(const json& v, ForumV2CategoryItem& out, const DecodeContext& cx) {
  return ObjectReader(v, cx).required("id", out.id).required("name", out.name).finish();
}
void fv2Encode(const ForumV2CategoryItem& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("id", v.id).put("name", v.name);
}

KWJSONReadError fv2Decode(const json& v, ForumV2CategoryList& out, const DecodeContext& cx) {
  return ObjectReader(v, cx).required("category_list", out.categories).finish();
}
void fv2Encode(const ForumV2CategoryList& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("category_list", v.categories);
}
FORUMV2_JSON_SCHEMA(ForumV2CategoryList)

}  // namespace tolvan
