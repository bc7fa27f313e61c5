/*
 * Flips a post's dislike state and ties the post and alert button fields to the JSON keys a page
 * uses.
 */
#include "web/bridge/KWJSBridgePost.h"

#include "web/bridge/KWJSBridgeFields.h"

namespace tolvan {

void KWJSBridgePost::toggleDislike() {
  if (!disliked) {
    ++dislikeCount;
  } else if (dislikeCount > 0) {
    // A page may send disliked with a count of 0. The flip then leaves 0 and clears the flag, and
    // a second flip gives 1.
    --dislikeCount;
  }
  disliked = !disliked;
}

// Renaming a key here changes what pages must send.
KW_JSON_SCHEMA(KWJSBridgePost, kwProperty(&KWJSBridgePost::postID, "post_id"),
               kwProperty(&KWJSBridgePost::content, "content"),
               kwBridgeArray(&KWJSBridgePost::attachments, "attachments"),
               kwProperty(&KWJSBridgePost::userName, "username"),
               kwProperty(&KWJSBridgePost::avatar, "avatar_url"),
               kwProperty(&KWJSBridgePost::dislikeCount, "dislike_count"),
               kwProperty(&KWJSBridgePost::disliked, "disliked"), kwProperty(&KWJSBridgePost::uid, "uid"),
               kwProperty(&KWJSBridgePost::floor, "floor"))

KW_JSON_SCHEMA(KWJSBridgeButton, kwProperty(&KWJSBridgeButton::title, "title"),
               kwProperty(&KWJSBridgeButton::handler, "handler"))

}  // namespace tolvan
