#pragma once
// The kinds of thread list a forum screen asks for, and the texts of the
// Forum V2 cache keys: each key record written as its type name and its
// fields in order, e.g. "ThreadDetailCacheKey(forumID: 12, threadID: 345,
// isTest: false)". isTest (the test-server switch when the key is made)
// keeps test and live answers apart; the category keys carry none.

#include <cstdint>
#include <string>
#include <variant>

#include "forumv2/ForumV2ThreadList.h"
#include "platform/foundation/UUID.h"

namespace tolvan {

// list(orderBy, categoryID), search(query), user(authorID), favorite.
struct ForumV2ThreadListType {
  struct List {
    ForumV2SortBy orderBy = ForumV2SortBy::postTime;
    uint32_t categoryID = 0;
    bool operator==(const List&) const = default;
  };
  struct Search {
    std::string query;
    bool operator==(const Search&) const = default;
  };
  struct User {
    uint64_t authorID = 0;
    bool operator==(const User&) const = default;
  };
  struct Favorite {
    bool operator==(const Favorite&) const = default;
  };
  std::variant<List, Search, User, Favorite> value;

  static ForumV2ThreadListType list(ForumV2SortBy orderBy, uint32_t categoryID) {
    return {List{orderBy, categoryID}};
  }
  static ForumV2ThreadListType search(std::string query) { return {Search{std::move(query)}}; }
  static ForumV2ThreadListType user(uint64_t authorID) { return {User{authorID}}; }
  static ForumV2ThreadListType favorite() { return {Favorite{}}; }
  bool operator==(const ForumV2ThreadListType&) const = default;
};
// The case name and its values: "list(orderBy: 1, categoryID: 0)", "user(authorID: 5)", "favorite".
std::string cacheKeyText(const ForumV2ThreadListType& type);

namespace ForumV2CacheKey {
std::string following(uint64_t forumID, bool isTest);
std::string follower(uint64_t forumID, uint64_t userID, bool isTest);
std::string threadList(uint64_t forumID, uint64_t offset, const ForumV2ThreadListType& type, bool isTest);
std::string threadSearch(uint64_t forumID, uint64_t offset, const std::string& query, bool isTest);
std::string stickyList(uint64_t forumID, bool isTest);
std::string topic(uint64_t forumID, bool isTest);
std::string specialUser(uint64_t forumID, bool isTest);
std::string threadDetail(uint64_t forumID, uint64_t threadID, bool isTest);
std::string threadCategory(uint64_t forumID);
std::string lastCategory(uint64_t forumID);
// Draft entries carry the "_v2" suffix of their record version.
std::string draftRemote(uint64_t forumID, uint64_t draftID, bool isTest);
std::string draftLocal(uint64_t forumID, const platform::UUID& localID, bool isTest);
}  // namespace ForumV2CacheKey

}  // namespace tolvan
