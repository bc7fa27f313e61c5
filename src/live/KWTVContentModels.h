#pragma once
// The rest of a channel's content on the live web API: the chat emoji of a
// region (and the rule that turns one into its picture's URL), stickers, the
// panels of a profile page, recorded videos (playbacks) with their streams,
// and the paged list of recommended channels.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "live/KWTVChannel.h"
#include "platform/foundation/Archivable.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/URL.h"
#include "webapi/KWJSONModel.h"

namespace platform {
class KeyedUnarchiver;
}

namespace tolvan {

struct KWTVEmojiInfo {
  std::string name;  // also the picture's file name
  std::optional<platform::WallTime> updateTime;
  std::string desc;
  KW_JSON_MODEL(KWTVEmojiInfo)
};

struct KWTVEmojiInfoByRegion {
  std::string region;
  std::string rootURL;
  std::optional<std::vector<KWTVEmojiInfo>> commonEmojis;  // lenient
  std::optional<std::vector<KWTVEmojiInfo>> regionEmojis;  // lenient

  // rootURL, one "/", "<name>.png?update_time=<seconds>". None without a
  // root, for a name that would need escaping in a URL, or for text that is
  // no URL.
  std::optional<platform::URL> imageURLForEmoji(const KWTVEmojiInfo& emoji) const;
  // The common list, then the region's, by exact name; a name in neither
  // gives "<root>/<name>.png" without an update time.
  std::optional<platform::URL> imageURLForEmojiName(const std::string& name) const;
  KW_JSON_MODEL(KWTVEmojiInfoByRegion)
};

struct KWTVStickerInfo {
  uint64_t stickerId = 0;
  std::optional<platform::URL> imageURL;
  std::optional<platform::WallTime> updateTime;
  KW_JSON_MODEL(KWTVStickerInfo)
};

struct KWTVStickerInfoByChannel {
  uint64_t channelId = 0;
  std::optional<std::vector<KWTVStickerInfo>> channelStickers;    // lenient
  std::optional<std::vector<KWTVStickerInfo>> availableStickers;  // lenient
  std::optional<std::vector<KWTVStickerInfo>> defaultStickers;    // lenient
  bool isChannelSubscribed = false;
  KW_JSON_MODEL(KWTVStickerInfoByChannel)
};

struct KWTVChannelProfilePanelInfo {
  uint64_t panelID = 0;
  std::string title;
  std::optional<platform::URL> imageURL;
  std::optional<platform::URL> linkURL;
  std::string content;
  std::string titleColor;
  std::string contentColor;
  int64_t imageWidth = 0;
  int64_t imageHeight = 0;

  bool hasImage() const { return imageURL && !imageURL->absoluteString().empty(); }
  // A title, a text or a picture; the link, colours and sizes do not count.
  bool hasContent() const { return !title.empty() || !content.empty() || hasImage(); }
  KW_JSON_MODEL(KWTVChannelProfilePanelInfo)
};

struct KWTVChannelProfilePanelListReply {
  std::optional<std::vector<KWTVChannelProfilePanelInfo>> panelInfoList;
  KW_JSON_MODEL(KWTVChannelProfilePanelListReply)
};

struct KWTVPlaybackInfo {
  uint64_t vodID = 0;
  std::string name;
  std::optional<platform::WallTime> createTime;
  double playbackTime = 0;  // seconds
  std::string thumbnail;
  uint64_t viewCount = 0;

  // "HH:MM:SS" of the whole seconds; hours are not limited to two digits.
  std::string getDurationString() const;
  KW_JSON_MODEL(KWTVPlaybackInfo)
};

struct KWTVPlaybackInfoList {
  std::optional<std::vector<KWTVPlaybackInfo>> playbackInfoList;
  KW_JSON_MODEL(KWTVPlaybackInfoList)
};

struct KWTVPlaybackStreamReply {
  std::optional<std::vector<KWTVChannelStreamInfo>> streams;
  KW_JSON_MODEL(KWTVPlaybackStreamReply)
};

// The recommended channels of one channel, loaded in batches: the ids still
// to load and the channels loaded so far. Kept on disk as a keyed archive.
class KWTVChannelRecommendationList : public platform::Archivable {
 public:
  static constexpr const char* kClassName = "KWTVChannelRecommendationList";

  KWTVChannelRecommendationList(uint64_t channelID, std::vector<uint64_t> channelIDArr);
  explicit KWTVChannelRecommendationList(platform::KeyedUnarchiver& coder);
  static void registerClass();

  uint64_t channelID() const { return channelID_; }
  const std::vector<uint64_t>& channelIDArr() const { return channelIDArr_; }
  const std::vector<KWTVChannel>& channelArr() const { return channelArr_; }

  // Appends each channel whose id is pending and drops that id; a channel
  // nobody asked for, or one already listed, is left out. Returns how many
  // pending ids went (the batch's progress).
  size_t mergeChannelArr(const std::vector<KWTVChannel>& channels);
  bool hasNextBatch() const { return !channelIDArr_.empty(); }
  // The first pending ids, at most `count`; they stay pending until merged.
  std::vector<uint64_t> nextBatchChannelIDUpTo(size_t count) const;

  std::string archiveClassName() const override { return kClassName; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;

 private:
  uint64_t channelID_ = 0;
  std::vector<uint64_t> channelIDArr_;
  std::vector<KWTVChannel> channelArr_;
};

}  // namespace tolvan
