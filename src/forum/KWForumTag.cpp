/*
 * Maps tags and special users from reply JSON through declarative schemas, and stores the same
 * types in keyed archives under keys of their own ("display_id" in JSON, "displayID" in the
 * archive). Decoding reports corrupt data through the unarchiver and still returns a value, so the
 * value alone does not show that decoding failed.
 */
#include "forum/KWForumTag.h"

#include <nlohmann/json.hpp>

#include "forum/KWForumArchiving.h"
#include "forum/KWForumJSONBinders.h"

namespace tolvan {

namespace {

// Archives hold these numbers as 64 bits. One that does not fit is reported as corrupt, and the
// truncated value is still returned: 4294967296 gives 0 plus the error.
uint32_t decodeUInt32(platform::KeyedUnarchiver& coder, const std::string& key) {
  const uint64_t v = coder.decodeUInt64(key);
  if (v > UINT32_MAX)
    coder.failWithError(platform::Error(platform::kCocoaErrorDomain, platform::kCoderReadCorruptError));
  return static_cast<uint32_t>(v);
}

}  // namespace

KW_JSON_SCHEMA(KWForumTag, kwProperty(&KWForumTag::name, "name"),
               kwProperty(&KWForumTag::displayID, "display_id"))

void KWForumTag::encodeWithCoder(platform::KeyedArchiver& coder) const {
  if (name) coder.encodeString(*name, "name");
  coder.encodeUInt64(displayID, "displayID");
}

KWForumTag KWForumTag::decodeWithCoder(platform::KeyedUnarchiver& coder) {
  KWForumTag t;
  t.name = coder.decodeString("name");
  t.displayID = decodeUInt32(coder, "displayID");
  return t;
}

KW_JSON_SCHEMA(KWForumTagList, kwProperty(&KWForumTagList::tagArr, "tags"))

void KWForumTagList::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeUInt64(type, "type");
  kwForumEncodeList(coder, tagArr, "tagArr");
}

KWForumTagList KWForumTagList::decodeWithCoder(platform::KeyedUnarchiver& coder) {
  KWForumTagList l;
  l.type = decodeUInt32(coder, "type");
  l.tagArr = kwForumDecodeList<KWForumTag>(coder, "tagArr").value_or(std::vector<KWForumTag>{});
  return l;
}

namespace {

// Reads into a local list first, so an error leaves `s` as it was. The set then drops duplicates:
// 5, 3, 5 becomes 3, 5.
KWJSONReadError readSpecialUsers(const nlohmann::json* value, KWForumSpecialUser& s) {
  std::vector<uint64_t> ids;
  if (auto e = kwjson::Codec<std::vector<uint64_t>>::read(value, ids)) return e;
  s.specialUsers = std::set<uint64_t>(ids.begin(), ids.end());
  return std::nullopt;
}

// An absent set returns false and leaves `out` alone, while an empty set writes an empty array, so
// the two stay distinct.
bool writeSpecialUsers(const KWForumSpecialUser& s, nlohmann::json& out) {
  if (!s.specialUsers) return false;
  out = nlohmann::json::array();
  for (uint64_t id : *s.specialUsers) out.push_back(id);
  return true;
}

}  // namespace

KW_JSON_SCHEMA(KWForumSpecialUser,
               kwForumCustom<KWForumSpecialUser>("result.special_users", readSpecialUsers, writeSpecialUsers))

void KWForumSpecialUser::encodeWithCoder(platform::KeyedArchiver& coder) const {
  if (!specialUsers) return;
  platform::ArchiveValue::Array ids;
  for (uint64_t id : *specialUsers) ids.emplace_back(id);
  coder.encodeValue(platform::ArchiveValue(std::move(ids)), "specialUsers");
}

KWForumSpecialUser KWForumSpecialUser::decodeWithCoder(platform::KeyedUnarchiver& coder) {
  KWForumSpecialUser s;
  if (!coder.containsValueForKey("specialUsers")) return s;
  const platform::ArchiveValue value = coder.decodeValue("specialUsers");
  const auto* items = value.as<platform::ArchiveValue::Array>();
  if (!items) {
    coder.failWithError(platform::Error(platform::kCocoaErrorDomain, platform::kCoderReadCorruptError));
    return s;
  }
  std::set<uint64_t> ids;
  for (const auto& item : *items) {
    // An id is accepted as an unsigned or a signed integer, as long as it is not negative.
    if (const auto* u = item.as<uint64_t>()) {
      ids.insert(*u);
    } else if (const auto* i = item.as<int64_t>(); i && *i >= 0) {
      ids.insert(static_cast<uint64_t>(*i));
    } else {
      // The ids read so far are dropped with the local set, so a half-read list never reaches the
      // result.
      coder.failWithError(platform::Error(platform::kCocoaErrorDomain, platform::kCoderReadCorruptError));
      return s;
    }
  }
  s.specialUsers = std::move(ids);
  return s;
}

}  // namespace tolvan
