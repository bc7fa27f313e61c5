/*
 * Gives a forum view its hash, its localized title, a copy with another category, and the extra
 * parts its thread list shows. Each function branches on the kind or the sort order and keeps no
 * state, so a new kind or order has to be considered in each of them.
 */
#include "forumv2/ForumV2ViewType.h"

#include <functional>

#include "util/PhraseLookup.h"

namespace tolvan {

size_t ForumV2ViewTypeHash::operator()(const ForumV2ViewType& t) const {
  switch (t.kind()) {
    case ForumV2ViewType::Kind::threadList:
      // Different lists may share a hash: where integers hash to themselves, order 1 with category
      // 0 and order 0 with category 1 both give 5. Equality has to tell them apart.
      return std::hash<int64_t>()(static_cast<int64_t>(t.orderBy())) ^ std::hash<uint32_t>()(t.categoryID()) ^
             4;
    case ForumV2ViewType::Kind::myThreads:
      return 1;
    case ForumV2ViewType::Kind::followedUserList:
      return 2;
    case ForumV2ViewType::Kind::search:
      return 3;
  }
  return 0;
}

std::string ForumV2ViewTypeTitle(const ForumV2ViewType& type) {
  // Starts with the search phrase, which is why the search case below only breaks.
  const char* key = "ky_label_search";
  switch (type.kind()) {
    case ForumV2ViewType::Kind::threadList:
      switch (type.orderBy()) {
        case ForumV2SortBy::postTime:
        case ForumV2SortBy::commentTime:
          key = "ky_latest_threads_v2";
          break;
        case ForumV2SortBy::pureRecommend:
        case ForumV2SortBy::recommendWithFollow:
          key = "ky_recommended_threads_v2";
          break;
        case ForumV2SortBy::trend:
          key = "ky_trending_threads";
          break;
      }
      // The breaks above leave just the inner switch. Without this one, a thread list would fall
      // through and take the title of the user's own threads.
      break;
    case ForumV2ViewType::Kind::myThreads:
      key = "ky_my_threads";
      break;
    case ForumV2ViewType::Kind::followedUserList:
      key = "ky_following_users";
      break;
    case ForumV2ViewType::Kind::search:
      break;
  }
  return localizedPhrase(key);
}

ForumV2ViewType ForumV2ViewTypeWithCategoryID(uint32_t categoryID, const ForumV2ViewType& type) {
  // The other kinds come back unchanged, so a caller may pass any view without testing its kind.
  if (type.kind() != ForumV2ViewType::Kind::threadList) return type;
  return ForumV2ViewType::threadList(type.orderBy(), categoryID);
}

uint32_t ForumV2ThreadListOptionsForSortBy(ForumV2SortBy orderBy) {
  const uint32_t always =
      kForumV2ThreadListShowUser | kForumV2ThreadListShowViewAndCommentCounts | kForumV2ThreadListEmptyView;
  // Stickies and the topic card go with the two time orders, the same pair that shares the
  // "latest" title.
  if (orderBy == ForumV2SortBy::postTime || orderBy == ForumV2SortBy::commentTime) {
    return always | kForumV2ThreadListStickies | kForumV2ThreadListTopic;
  }
  return always;
}

}  // namespace tolvan
