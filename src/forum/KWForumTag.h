#pragma once
// The forum's search tags, and the forum's special users (whose threads the
// list rows mark).

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/KeyedCodingForward.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

struct KWForumTag {
  static constexpr const char* kArchiveClassName = "KWForumTag";
  std::optional<std::string> name;
  uint32_t displayID = 0;  // sent with a by-tag list request
  bool operator==(const KWForumTag&) const = default;
  void encodeWithCoder(platform::KeyedArchiver& coder) const;
  static KWForumTag decodeWithCoder(platform::KeyedUnarchiver& coder);
  KW_JSON_MODEL(KWForumTag)
};

// A tag that cannot be mapped fails the list.
struct KWForumTagList {
  static constexpr const char* kArchiveClassName = "KWForumTagList";
  uint32_t type = 0;  // not in the reply: the kind that was asked for
  std::vector<KWForumTag> tagArr;
  bool operator==(const KWForumTagList&) const = default;
  void encodeWithCoder(platform::KeyedArchiver& coder) const;
  static KWForumTagList decodeWithCoder(platform::KeyedUnarchiver& coder);
  KW_JSON_MODEL(KWForumTagList)
};

struct KWForumSpecialUser {
  static constexpr const char* kArchiveClassName = "KWForumSpecialUser";
  // "result.special_users"; absent when the reply has none.
  std::optional<std::set<uint64_t>> specialUsers;
  bool isSpecialUser(uint64_t userID) const { return specialUsers && specialUsers->count(userID) > 0; }
  bool operator==(const KWForumSpecialUser&) const = default;
  void encodeWithCoder(platform::KeyedArchiver& coder) const;
  static KWForumSpecialUser decodeWithCoder(platform::KeyedUnarchiver& coder);
  KW_JSON_MODEL(KWForumSpecialUser)
};

}  // namespace tolvan
