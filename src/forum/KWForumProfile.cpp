#include "forum/KWForumProfile.h"

#include "forum/KWForumJSONBinders.h"

namespace tolvan {

KW_JSON_SCHEMA(KWUserForumProfile, kwProperty(&KWUserForumProfile::username, "username"),
               kwProperty(&KWUserForumProfile::nickname, "nickname"),
               kwForumURLText(&KWUserForumProfile::avatarURL, "avatar"))

KW_JSON_SCHEMA(KWUserForumStats, kwProperty(&KWUserForumStats::level, "level"),
               kwProperty(&KWUserForumStats::posts, "posts"),
               kwProperty(&KWUserForumStats::forumID, "forum_id"),
               kwProperty(&KWUserForumStats::tagID, "tag_id"),
               kwProperty(&KWUserForumStats::recomendedCount, "recommended_count"),
               kwProperty(&KWUserForumStats::favouritedCount, "favorited_count"),
               kwProperty(&KWUserForumStats::threadCount, "threads"),
               kwProperty(&KWUserForumStats::followerCount, "follower_count"),
               kwProperty(&KWUserForumStats::likedCount, "liked_count"),
               kwProperty(&KWUserForumStats::reputation, "reputation"))

KW_JSON_SCHEMA(KWUserGameStats, kwProperty(&KWUserGameStats::username, "name"),
               kwForumURLText(&KWUserGameStats::redirectURL, "redirect_url"),
               kwProperty(&KWUserGameStats::level, "level"), kwProperty(&KWUserGameStats::rank, "rank"),
               kwProperty(&KWUserGameStats::matchCount, "num_match"),
               kwProperty(&KWUserGameStats::skillLevel, "skill_level"),
               kwProperty(&KWUserGameStats::winRate, "win_rate"),
               kwProperty(&KWUserGameStats::killCount, "kill_cnt"),
               kwProperty(&KWUserGameStats::assistCount, "assist_cnt"),
               kwProperty(&KWUserGameStats::MVPCount, "mvp_cnt"))

KW_JSON_SCHEMA(KWForumGameProfile, kwProperty(&KWForumGameProfile::gameName, "game"),
               kwProperty(&KWForumGameProfile::forumStats, "forum_stats"),
               kwProperty(&KWForumGameProfile::gameStats, "game_stats"),
               kwProperty(&KWForumGameProfile::gameID, "game_id"))

KW_JSON_SCHEMA(KWForumProfile, kwProperty(&KWForumProfile::userProfile, "user_profile"),
               kwProperty(&KWForumProfile::gameProfileArr, "game_profiles"))

}  // namespace tolvan
