/*
 * Gives the view types their titles and the thread lists their keys. Titles are looked up on each
 * call in the language passed in, so they follow the user's language, while keys are fixed text
 * independent of it. A thread list derives both from its sort order; the other kinds have one
 * fixed title and inherit their type name as key.
 */
#include "forum/screens/KWForumViewType.h"

#include "forum/screens/KWForumThreadListLogic.h"
#include "ui/language/KWLanguage.h"

namespace tolvan {

std::optional<std::string> KWForumViewTypeThreadList::sortSuffix(uint32_t orderBy) {
  switch (orderBy) {
    case KWForumSortByPostingTime:
      return ".KWForumSortByPostingTime";
    case KWForumSortByCommentTime:
      return ".KWForumSortByCommentTime";
    case KWForumSortByRecommend:
      return ".KWForumSortByRecommend";
    case KWForumSortByTrend:
      return ".KWForumSortByTrend";
    default:
      return std::nullopt;
  }
}

std::optional<std::string> KWForumViewTypeThreadList::text(KWLanguage& language) const {
  switch (orderBy_) {
    case KWForumSortByPostingTime:
    // Both orders share one title but have different keys, so tabs for them would look alike and
    // still get separate screens.
    case KWForumSortByCommentTime:
      return language.localizedPhrase("ky_latest_threads_v2");
    case KWForumSortByRecommend:
      return language.localizedPhrase("ky_recommended_threads_v2");
    case KWForumSortByTrend:
      return language.localizedPhrase("ky_trending_threads");
    default:
      return std::string();
  }
}

// The suffix starts with a dot, so trend order gives
// "KWForumViewTypeThreadList.KWForumSortByTrend".
std::optional<std::string> KWForumViewTypeThreadList::key() const {
  auto suffix = sortSuffix(orderBy_);
  if (!suffix) return std::nullopt;
  return typeName() + *suffix;
}

std::optional<std::string> KWForumViewTypeMyThreads::text(KWLanguage& language) const {
  return language.localizedPhrase("ky_my_threads");
}

std::optional<std::string> KWForumViewTypeFollowedUserList::text(KWLanguage& language) const {
  return language.localizedPhrase("ky_following_users");
}

std::optional<std::string> KWForumViewTypeSearch::text(KWLanguage& language) const {
  return language.localizedPhrase("ky_label_search");
}

}  // namespace tolvan
