/*
 * Binds the channel content models to their JSON keys and holds the logic those models need beyond
 * plain fields. The schemas come first; the emoji methods then turn a root, a name and an optional
 * time into a picture URL through one shared helper. The recommendation list moves ids from
 * pending to loaded: a batch is read from the front of the pending ids, and merging the loaded
 * channels drops their ids. Its archive stores both halves, so loading can go on from where it
 * stopped.
 */
#include "live/KWTVContentModels.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "live/KWTVJSONBinders.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "util/PhraseFormatter.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {

// The strings are the service's key names and the members are ours, so a member can be renamed
// freely but a key cannot. Some pairs differ on purpose: desc is read from "description", vodID
// from "playback_stream_id" and playbackTime from "rec_time". The dates in these schemas count
// from 1970.
KW_JSON_SCHEMA(KWTVEmojiInfo, kwProperty(&KWTVEmojiInfo::name, "name"),
               kwDate(&KWTVEmojiInfo::updateTime, "update_time", KWDateEpoch::Since1970),
               kwProperty(&KWTVEmojiInfo::desc, "description"))

KW_JSON_SCHEMA(KWTVEmojiInfoByRegion, kwProperty(&KWTVEmojiInfoByRegion::region, "region"),
               kwProperty(&KWTVEmojiInfoByRegion::rootURL, "root_url"),
               kwLenientList(&KWTVEmojiInfoByRegion::commonEmojis, "common_emoji_list"),
               kwLenientList(&KWTVEmojiInfoByRegion::regionEmojis, "region_emoji_list"))

KW_JSON_SCHEMA(KWTVStickerInfo, kwProperty(&KWTVStickerInfo::stickerId, "id"),
               kwProperty(&KWTVStickerInfo::imageURL, "image_url"),
               kwDate(&KWTVStickerInfo::updateTime, "update_time", KWDateEpoch::Since1970))

KW_JSON_SCHEMA(KWTVStickerInfoByChannel, kwProperty(&KWTVStickerInfoByChannel::channelId, "channel_id"),
               kwLenientList(&KWTVStickerInfoByChannel::channelStickers, "channel_stickers"),
               kwLenientList(&KWTVStickerInfoByChannel::availableStickers, "available_stickers"),
               kwLenientList(&KWTVStickerInfoByChannel::defaultStickers, "default_stickers"),
               kwProperty(&KWTVStickerInfoByChannel::isChannelSubscribed, "is_channel_subscribed"))

KW_JSON_SCHEMA(KWTVChannelProfilePanelInfo, kwProperty(&KWTVChannelProfilePanelInfo::panelID, "panel_id"),
               kwProperty(&KWTVChannelProfilePanelInfo::title, "title"),
               kwProperty(&KWTVChannelProfilePanelInfo::imageURL, "image_url"),
               kwProperty(&KWTVChannelProfilePanelInfo::linkURL, "link_url"),
               kwProperty(&KWTVChannelProfilePanelInfo::content, "content"),
               kwProperty(&KWTVChannelProfilePanelInfo::titleColor, "title_color"),
               kwProperty(&KWTVChannelProfilePanelInfo::contentColor, "content_color"),
               kwProperty(&KWTVChannelProfilePanelInfo::imageWidth, "image_width"),
               kwProperty(&KWTVChannelProfilePanelInfo::imageHeight, "image_height"))

KW_JSON_SCHEMA(KWTVChannelProfilePanelListReply,
               kwProperty(&KWTVChannelProfilePanelListReply::panelInfoList, "panel_info_list"))

KW_JSON_SCHEMA(KWTVPlaybackInfo, kwProperty(&KWTVPlaybackInfo::vodID, "playback_stream_id"),
               kwProperty(&KWTVPlaybackInfo::name, "name"),
               kwDate(&KWTVPlaybackInfo::createTime, "create_time", KWDateEpoch::Since1970),
               kwProperty(&KWTVPlaybackInfo::playbackTime, "rec_time"),
               kwProperty(&KWTVPlaybackInfo::thumbnail, "thumbnail"),
               kwProperty(&KWTVPlaybackInfo::viewCount, "view_count"))

KW_JSON_SCHEMA(KWTVPlaybackInfoList,
               kwProperty(&KWTVPlaybackInfoList::playbackInfoList, "playback_info_list"))

KW_JSON_SCHEMA(KWTVPlaybackStreamReply, kwProperty(&KWTVPlaybackStreamReply::streams, "stream_list"))

namespace {

// Names go into the URL as they are: only those that need no escaping do.
bool isPlainName(const std::string& name) {
  // The empty check is needed because all_of is true for an empty range, which would give a
  // picture called ".png". The cast matters too: isalnum is undefined for a negative char, which a
  // UTF-8 byte can be. "smile_1" passes, while "a b" and "a/b" do not.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
  });
}

std::optional<platform::URL> emojiURL(const std::string& root, const std::string& name,
                                      const std::optional<std::string>& updateTime) {
  // The root must be known to be non-empty before back() is called below.
  if (root.empty() || !isPlainName(name)) return std::nullopt;
  std::string text = root;
  // Adds a slash only when the root lacks one, so "r" and "r/" both give "r/smile.png" for the
  // name "smile".
  if (text.back() != '/') text += "/";
  text += name + ".png";
  if (updateTime) text += "?update_time=" + *updateTime;
  return platform::URL::parse(text);
}

}  // namespace

std::optional<platform::URL> KWTVEmojiInfoByRegion::imageURLForEmoji(const KWTVEmojiInfo& emoji) const {
  double seconds = 0;
  // An emoji without an update time keeps 0 here, so its URL still carries the update_time query.
  // The double keeps any fraction of a second the clock holds.
  if (emoji.updateTime) seconds = std::chrono::duration<double>(emoji.updateTime->time_since_epoch()).count();
  return emojiURL(rootURL, emoji.name, PhraseArg(seconds).description());
}

std::optional<platform::URL> KWTVEmojiInfoByRegion::imageURLForEmojiName(const std::string& name) const {
  // Walks pointers to the two optionals, so neither list is copied; a list that was absent from
  // the reply is skipped.
  for (const auto* list : {&commonEmojis, &regionEmojis}) {
    if (!*list) continue;
    for (const auto& emoji : **list)
      if (emoji.name == name) return imageURLForEmoji(emoji);
  }
  return emojiURL(rootURL, name, std::nullopt);
}

std::string KWTVPlaybackInfo::getDurationString() const {
  // Whole seconds, the fraction dropped toward zero; lengths past what an
  // integer holds are clamped rather than overflowed.
  const double clamped = std::clamp(playbackTime, -9.0e15, 9.0e15);
  const auto total = static_cast<long long>(clamped);
  const long long hours = total / 3600;
  // 3725.9 seconds give a total of 3725: 1 hour, 62 - 60 = 2 minutes and 5 seconds, printed as
  // "01:02:05".
  const long long minutes = total / 60 - hours * 60;
  const long long secs = total % 60;
  // The clamp above limits the hours to 13 digits, so 64 bytes hold the longest text.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", hours, minutes, secs);
  return buffer;
}

KWTVChannelRecommendationList::KWTVChannelRecommendationList(uint64_t channelID,
                                                             std::vector<uint64_t> channelIDArr)
    : channelID_(channelID), channelIDArr_(std::move(channelIDArr)) {}

// Reads the keys written by encodeWithCoder; the names must stay the same in both, or lists
// already on disk lose that part.
KWTVChannelRecommendationList::KWTVChannelRecommendationList(platform::KeyedUnarchiver& coder)
    : channelID_(coder.decodeUInt64("channelID")) {
  // A missing or non-array entry leaves no pending ids, and an element that is not an unsigned
  // integer is skipped on its own.
  if (auto ids = coder.decodeJSON("channelIDArr"); ids && ids->is_array())
    for (const auto& id : *ids)
      if (id.is_number_unsigned()) channelIDArr_.push_back(id.get<uint64_t>());
  if (auto channels = coder.decodeJSON("channelArr"); channels && channels->is_array())
    if (auto mapped = KWJSONAdaptor::modelsOfClass<KWTVChannel>(*channels)) channelArr_ = std::move(*mapped);
}

void KWTVChannelRecommendationList::registerClass() {
  // The static initialiser runs once, so registerClass may be called repeatedly. The name given
  // here is also what archiveClassName returns, and the two must agree for an archive to find its
  // class.
  static const bool registered = platform::registerArchivable<KWTVChannelRecommendationList>(kClassName);
  (void)registered;
}

void KWTVChannelRecommendationList::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeUInt64(channelID_, "channelID");
  coder.encodeJSON(nlohmann::json(channelIDArr_), "channelIDArr");
  // Starts as an array because a default json value is null: an empty list is then written as [],
  // which the decoding constructor accepts.
  nlohmann::json channels = nlohmann::json::array();
  for (const auto& channel : channelArr_) {
    nlohmann::json one;
    KWJSONAdaptor::JSONDictionaryFromModel(channel, one);
    channels.push_back(std::move(one));
  }
  coder.encodeJSON(channels, "channelArr");
}

size_t KWTVChannelRecommendationList::mergeChannelArr(const std::vector<KWTVChannel>& channels) {
  size_t removed = 0;
  for (const auto& channel : channels) {
    // Erases every copy of the id, so the count can exceed 1. With 5, 7, 7 pending, merging
    // channels 7 and 9 returns 2, leaves 5 pending and adds only channel 7.
    const size_t went = std::erase(channelIDArr_, channel.channelID);
    if (went == 0) continue;  // not asked for, or already merged
    removed += went;
    // An id can be pending while its channel is already listed, since neither constructor compares
    // the two. The id still goes and counts as progress, but the channel listed first is kept.
    const bool listed = std::any_of(channelArr_.begin(), channelArr_.end(),
                                    [&](const KWTVChannel& c) { return c.channelID == channel.channelID; });
    if (!listed) channelArr_.push_back(channel);
  }
  return removed;
}

std::vector<uint64_t> KWTVChannelRecommendationList::nextBatchChannelIDUpTo(size_t count) const {
  // The min keeps the end iterator inside the vector: asking for 20 with 3 pending returns those
  // 3, and nothing pending gives an empty batch.
  return {channelIDArr_.begin(),
          channelIDArr_.begin() + static_cast<std::ptrdiff_t>(std::min(count, channelIDArr_.size()))};
}

}  // namespace tolvan
