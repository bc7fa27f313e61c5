/*
 * Builds the text keys under which forum data is cached. Each key spells out its kind and then its
 * fields by name, so equal arguments give equal text, and different kinds or field values give
 * different text. Free text goes in quoted and escaped, numbers in decimal. The text is the
 * identity of an entry: after a change to a label, a field or the spacing, entries stored under
 * the old text are no longer found.
 */
#include "forumv2/ForumV2CacheKeys.h"

namespace tolvan {
namespace {

std::string flag(bool v) {
  return v ? "true" : "false";
}
std::string n(uint64_t v) {
  return std::to_string(v);
}
// The query between double quote marks, its own quotes and backslashes
// escaped, so no query can pose as another key's fields.
std::string forumV2CacheKeysQuoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    // The backslash needs escaping as well as the quote. A query ending in a backslash would
    // otherwise turn the closing quote into an escaped one and run on into the next field.
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out + "\"";
}

}  // namespace

// Becomes a field inside the threadList key. Whatever is not a list, search or user falls through
// to "favorite", so a new alternative needs its own branch or it shares that key.
std::string cacheKeyText(const ForumV2ThreadListType& type) {
  using T = ForumV2ThreadListType;
  // The order goes in as its number: order 1 in category 7 gives "list(orderBy: 1, categoryID:
  // 7)". Renumbering the orders would change which entry a key means.
  if (auto* l = std::get_if<T::List>(&type.value))
    return "list(orderBy: " + std::to_string(static_cast<int64_t>(l->orderBy)) +
           ", categoryID: " + n(l->categoryID) + ")";
  if (auto* s = std::get_if<T::Search>(&type.value))
    return "search(query: " + forumV2CacheKeysQuoted(s->query) + ")";
  if (auto* u = std::get_if<T::User>(&type.value)) return "user(authorID: " + n(u->authorID) + ")";
  return "favorite";
}

namespace ForumV2CacheKey {

// Forum 3 outside test mode gives "ForumFollowingCacheKey(forumID: 3, isTest: false)".
std::string following(uint64_t forumID, bool isTest) {
  return "ForumFollowingCacheKey(forumID: " + n(forumID) + ", isTest: " + flag(isTest) + ")";
}
std::string follower(uint64_t forumID, uint64_t userID, bool isTest) {
  return "ForumFollowerCacheKey(forumID: " + n(forumID) + ", userID: " + n(userID) +
         ", isTest: " + flag(isTest) + ")";
}
// The offset is part of the key, so parts of one list that start at different offsets are separate
// entries.
std::string threadList(uint64_t forumID, uint64_t offset, const ForumV2ThreadListType& type, bool isTest) {
  return "ThreadListCacheKey(forumID: " + n(forumID) + ", offset: " + n(offset) +
         ", type: " + cacheKeyText(type) + ", isTest: " + flag(isTest) + ")";
}
// Not interchangeable with a threadList key of the search type: the same forum, offset and query
// give another prefix and layout, so neither finds the other's entry.
std::string threadSearch(uint64_t forumID, uint64_t offset, const std::string& query, bool isTest) {
  return "ThreadSearchCacheKey(forumID: " + n(forumID) + ", offset: " + n(offset) +
         ", query: " + forumV2CacheKeysQuoted(query) + ", isTest: " + flag(isTest) + ")";
}
std::string stickyList(uint64_t forumID, bool isTest) {
  return "StickyListCacheKey(forumID: " + n(forumID) + ", isTest: " + flag(isTest) + ")";
}
std::string topic(uint64_t forumID, bool isTest) {
  return "TopicCacheKey(forumID: " + n(forumID) + ", isTest: " + flag(isTest) + ")";
}
std::string specialUser(uint64_t forumID, bool isTest) {
  return "SpecialUserCacheKey(forumID: " + n(forumID) + ", isTest: " + flag(isTest) + ")";
}
std::string threadDetail(uint64_t forumID, uint64_t threadID, bool isTest) {
  return "ThreadDetailCacheKey(forumID: " + n(forumID) + ", threadID: " + n(threadID) +
         ", isTest: " + flag(isTest) + ")";
}
// Has no isTest field, so a forum has one key in both modes. The same holds for lastCategory.
std::string threadCategory(uint64_t forumID) {
  return "ThreadCategoryCacheKey(forumID: " + n(forumID) + ")";
}
std::string lastCategory(uint64_t forumID) {
  return "LastCategoryCacheKey(forumID: " + n(forumID) + ")";
}
// The "_v2" ending, also on the local draft key, keeps these entries apart from any stored under
// the same text without it.
std::string draftRemote(uint64_t forumID, uint64_t draftID, bool isTest) {
  return "DraftRemoteCacheKey(forumID: " + n(forumID) + ", draftID: " + n(draftID) +
         ", isTest: " + flag(isTest) + ")_v2";
}
// Keyed by the UUID's text, while a remote draft is keyed by its number. The prefixes differ too,
// so the two kinds cannot meet.
std::string draftLocal(uint64_t forumID, const platform::UUID& localID, bool isTest) {
  return "DraftLocalCacheKey(forumID: " + n(forumID) + ", localID: " + localID.string() +
         ", isTest: " + flag(isTest) + ")_v2";
}

}  // namespace ForumV2CacheKey
}  // namespace tolvan
