/*
 * Binds the live channel, stream and account models to the JSON of the live web API, and builds a
 * channel's page link and an empty stream answer. Each schema pairs members with their wire keys
 * for KWJSONAdaptor. KWTVCachedModel archives models through the same adaptor, so a key serves
 * both the server's replies and the cached entries.
 */
#include "live/KWTVChannel.h"

#include "live/KWTVHosts.h"

namespace tolvan {

// A changed key loses its field in replies and in archived channels alike, so the server's
// spelling stays even where the member is named differently, such as viewersCount under
// "number_viewer".
KW_JSON_SCHEMA(
    KWTVChannel, kwProperty(&KWTVChannel::storedUid, "uid"), kwProperty(&KWTVChannel::ownerUid, "ownder_uid"),
    kwProperty(&KWTVChannel::nickname, "owner_nickname"),
    kwProperty(&KWTVChannel::username, "owner_username"), kwProperty(&KWTVChannel::channelID, "channel_id"),
    kwProperty(&KWTVChannel::chatRoomID, "chat_room_id"), kwProperty(&KWTVChannel::name, "name"),
    kwProperty(&KWTVChannel::alias, "alias"), kwProperty(&KWTVChannel::profilePic, "profile_pic"),
    kwProperty(&KWTVChannel::offlinePic, "offline_pic"), kwProperty(&KWTVChannel::desc, "description"),
    kwProperty(&KWTVChannel::url, "url"), kwProperty(&KWTVChannel::followerCount, "follower_count"),
    kwProperty(&KWTVChannel::viewersCount, "number_viewer"),
    kwProperty(&KWTVChannel::createTime, "create_time"), kwProperty(&KWTVChannel::updateTime, "update_time"),
    kwProperty(&KWTVChannel::thumbnail, "stream_thumbnail"),
    kwProperty(&KWTVChannel::isFollowing, "is_following"),
    kwProperty(&KWTVChannel::isStreaming, "is_streaming"), kwProperty(&KWTVChannel::isPartner, "is_partner"))

KW_JSON_SCHEMA(KWTVChannelStreamInfo, kwProperty(&KWTVChannelStreamInfo::format, "format"),
               kwProperty(&KWTVChannelStreamInfo::resolution, "resolution"),
               kwProperty(&KWTVChannelStreamInfo::bitrate, "bitrate"),
               kwProperty(&KWTVChannelStreamInfo::url, "url"))

KW_JSON_SCHEMA(KWTVChannelStreams, kwProperty(&KWTVChannelStreams::streams, "streams"),
               kwProperty(&KWTVChannelStreams::backupDomains, "backup_domains"))

KW_JSON_SCHEMA(KWTVUser, kwProperty(&KWTVUser::userID, "uid"), kwProperty(&KWTVUser::username, "username"),
               kwProperty(&KWTVUser::nickname, "nickname"), kwProperty(&KWTVUser::channelID, "channel_id"),
               kwProperty(&KWTVUser::avatarURL, "avatar_url"))

KW_JSON_SCHEMA(KWTVAccountInfoGet, kwProperty(&KWTVAccountInfoGet::user, "account_info"))

std::string KWTVChannel::channelLink(bool useTestServers) const {
  // With alias "abc" the link ends in "/abc"; with an empty alias and channelID 42 it ends in
  // "/42".
  return KWTVHosts::siteRoot(useTestServers) + (alias.empty() ? std::to_string(channelID) : alias);
}

KWTVChannelStreams KWTVChannelStreams::emptyWithChannelID(uint64_t channelID) {
  KWTVChannelStreams streams;
  // The schema has no key for the channel id, so it is set by hand.
  streams.channelID = channelID;
  // Engages the optional with zero entries; without this the list would read as absent.
  streams.streams.emplace();
  return streams;
}

}  // namespace tolvan
