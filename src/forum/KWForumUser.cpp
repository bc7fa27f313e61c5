/*
 * Maps a forum user between the server's JSON and a keyed archive. The two formats have their own
 * key names, so the activity time is "active_timestamp" in a reply but "activeTimestamp" in stored
 * data.
 */
#include "forum/KWForumUser.h"

#include "forum/KWForumJSONBinders.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace tolvan {

KW_JSON_SCHEMA(KWForumUser, kwProperty(&KWForumUser::uid, "uid"), kwProperty(&KWForumUser::name, "name"),
               kwForumURLText(&KWForumUser::avatar, "avatar"),
               kwProperty(&KWForumUser::signature, "signature"),
               kwDate(&KWForumUser::activeTimestamp, "active_timestamp", KWDateEpoch::Since1970))

void KWForumUser::encodeWithCoder(platform::KeyedArchiver& coder) const {
  // The uid is written even when it is 0, while absent optionals leave no key, so absent and empty
  // texts stay apart.
  coder.encodeUInt64(uid, "uid");
  if (name) coder.encodeString(*name, "name");
  if (avatar) coder.encodeString(*avatar, "avatar");
  if (signature) coder.encodeString(*signature, "signature");
  if (activeTimestamp) coder.encodeDate(*activeTimestamp, "activeTimestamp");
}

KWForumUser KWForumUser::decodeWithCoder(platform::KeyedUnarchiver& coder) {
  KWForumUser u;
  u.uid = coder.decodeUInt64("uid");
  u.name = coder.decodeString("name");
  u.avatar = coder.decodeString("avatar");
  u.signature = coder.decodeString("signature");
  u.activeTimestamp = coder.decodeDate("activeTimestamp");
  return u;
}

}  // namespace tolvan
