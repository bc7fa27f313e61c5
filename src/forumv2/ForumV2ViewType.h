#pragma once
// The tabs of the Forum V2 main screen: a thread list in an order and
// category, the user's own threads, the followed users, or the search;
// each tab's title, and the options of the thread list a list tab shows.

#include <cstddef>
#include <cstdint>
#include <string>

#include "forumv2/ForumV2ThreadList.h"

namespace tolvan {

class ForumV2ViewType {
 public:
  enum class Kind { threadList, myThreads, followedUserList, search };

  static ForumV2ViewType threadList(ForumV2SortBy orderBy, uint32_t categoryID) {
    return ForumV2ViewType(Kind::threadList, orderBy, categoryID);
  }
  static ForumV2ViewType myThreads() { return ForumV2ViewType(Kind::myThreads); }
  static ForumV2ViewType followedUserList() { return ForumV2ViewType(Kind::followedUserList); }
  static ForumV2ViewType search() { return ForumV2ViewType(Kind::search); }

  Kind kind() const { return kind_; }
  // Meaningful for a thread list only.
  ForumV2SortBy orderBy() const { return orderBy_; }
  uint32_t categoryID() const { return categoryID_; }

  bool operator==(const ForumV2ViewType& o) const {
    return kind_ == o.kind_ &&
           (kind_ != Kind::threadList || (orderBy_ == o.orderBy_ && categoryID_ == o.categoryID_));
  }

 private:
  explicit ForumV2ViewType(Kind kind, ForumV2SortBy orderBy = ForumV2SortBy::postTime,
                           uint32_t categoryID = 0)
      : kind_(kind), orderBy_(orderBy), categoryID_(categoryID) {}
  Kind kind_;
  ForumV2SortBy orderBy_;
  uint32_t categoryID_;
};

// A list: hash(order) ^ hash(category) ^ 4; the others 1, 2 and 3.
struct ForumV2ViewTypeHash {
  size_t operator()(const ForumV2ViewType& t) const;
};

// The tab's title phrase, looked up.
std::string ForumV2ViewTypeTitle(const ForumV2ViewType& type);
// A thread list with the new category; the other tabs unchanged.
ForumV2ViewType ForumV2ViewTypeWithCategoryID(uint32_t categoryID, const ForumV2ViewType& type);

// The option set of the Forum V2 thread list screens.
enum ForumV2ThreadListOptions : uint32_t {
  kForumV2ThreadListShowUser = 1,
  kForumV2ThreadListShowViewAndCommentCounts = 2,
  kForumV2ThreadListStickies = 4,
  kForumV2ThreadListTopic = 8,
  kForumV2ThreadListEmptyView = 16,
};
// Latest lists show everything (31); recommended and trending ones no
// stickies and no topic (19).
uint32_t ForumV2ThreadListOptionsForSortBy(ForumV2SortBy orderBy);

}  // namespace tolvan
