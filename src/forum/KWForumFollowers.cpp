/*
 * Binds the follower summary's fields to their JSON keys, with userID read from "uid".
 */
#include "forum/KWForumFollowers.h"

namespace tolvan {

KW_JSON_SCHEMA(KWForumFollowers, kwProperty(&KWForumFollowers::followerCount, "follower_count"),
               kwProperty(&KWForumFollowers::isFollowed, "is_followed"),
               kwProperty(&KWForumFollowers::userID, "uid"))

}  // namespace tolvan
