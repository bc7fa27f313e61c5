/*
 * Turns the live manager's emoji and sticker models into the structures the keyboards use, and
 * builds the two sets of callbacks through which the keyboards ask for them. The callbacks that
 * need the hub capture it weakly and look up the live manager when called. Without one, the
 * fetching signals fail with the nil-result error, the cached emoji list is null and the share
 * link is empty.
 */
#include "live/module/KWLiveKeyboardServices.h"

#include <chrono>
#include <cmath>

#include "hub/KWClientStream.h"
#include "live/KWTVContentModels.h"
#include "live/KWTVManager.h"
#include "platform/net/Reachability.h"
#include "ports/KWScriptHost.h"
#include "util/KWErrorUtility.h"
#include "util/ui/KWReachabilitySignals.h"

namespace tolvan {
namespace {

// Whole seconds, rounded down; a missing time gives 0, the same as the epoch itself. A time 1.9 s
// after the epoch gives 1, and one 0.5 s before it gives -1, where a plain cast would give 0.
int64_t secondsSince1970(const std::optional<platform::WallTime>& time) {
  if (!time) return 0;
  return static_cast<int64_t>(std::floor(std::chrono::duration<double>(time->time_since_epoch()).count()));
}

// A missing list and an empty one both give an empty vector; the order is kept and duplicates
// stay.
std::vector<KWLiveChatEmoji> emojis(const KWTVEmojiInfoByRegion& list,
                                    const std::optional<std::vector<KWTVEmojiInfo>>& from) {
  std::vector<KWLiveChatEmoji> out;
  if (!from) return out;
  for (const auto& emoji : *from) {
    // The picture's address is asked of the whole list and not of the emoji alone, which is why
    // `list` is passed in beside the emojis.
    if (emoji.name.empty() || !list.imageURLForEmoji(emoji)) continue;
    out.push_back({emoji.name, secondsSince1970(emoji.updateTime), emoji.desc});
  }
  return out;
}

std::vector<KWLiveSticker> stickers(const std::optional<std::vector<KWTVStickerInfo>>& from) {
  std::vector<KWLiveSticker> out;
  if (!from) return out;
  for (const auto& sticker : *from) {
    // Unlike an emoji, a sticker without an image URL is kept, with an empty string in its place.
    out.push_back({sticker.stickerId, sticker.imageURL ? sticker.imageURL->absoluteString() : std::string(),
                   secondsSince1970(sticker.updateTime)});
  }
  return out;
}

std::shared_ptr<KWTVManager> liveManager(const std::weak_ptr<KWClientStream>& weakHub) {
  auto hub = weakHub.lock();
  return hub ? hub->manager<KWTVManager>() : nullptr;
}

}  // namespace

// The result is a shared pointer, so that null can mean "nothing cached" to the reader of the
// cached list, as distinct from a list without emojis.
KWEmoticonManager::RegionEmojis kwLiveChatEmojiList(const KWTVEmojiInfoByRegion& list) {
  auto out = std::make_shared<KWLiveChatEmojiList>();
  out->region = list.region;
  out->rootURL = list.rootURL;
  out->commonEmojis = emojis(list, list.commonEmojis);
  out->regionEmojis = emojis(list, list.regionEmojis);
  return out;
}

KWLiveStickerLists kwLiveStickerLists(const KWTVStickerInfoByChannel& info) {
  KWLiveStickerLists out;
  out.channelId = info.channelId;
  out.channelStickers = stickers(info.channelStickers);
  out.availableStickers = stickers(info.availableStickers);
  out.defaultStickers = stickers(info.defaultStickers);
  out.isChannelSubscribed = info.isChannelSubscribed;
  return out;
}

KWEmoticonManager::Services makeLiveEmoticonServices(const std::weak_ptr<KWClientStream>& hub) {
  using RegionEmojis = KWEmoticonManager::RegionEmojis;
  KWEmoticonManager::Services services;
  services.tvEmojisByRegion = [hub]() -> rx::Signal<RegionEmojis> {
    auto tv = liveManager(hub);
    if (!tv) return rx::Signal<RegionEmojis>::error(KWErrorUtility::nilResultError());
    // The conversion runs on each list the signal delivers; an error passes through unconverted.
    return tv->tvEmojisByRegion().map(
        [](const KWTVEmojiInfoByRegion& list) -> RegionEmojis { return kwLiveChatEmojiList(list); });
  };
  services.cachedTVEmojisByRegion = [hub]() -> RegionEmojis {
    auto tv = liveManager(hub);
    auto cached = tv ? tv->cachedTVEmojisByRegion() : std::nullopt;
    return cached ? kwLiveChatEmojiList(*cached) : nullptr;
  };
  // The lists load once the script bundle has (at the latest 5 s on).
  services.onRNLoaded = [hub]() -> rx::Signal<rx::Unit> {
    auto self = hub.lock();
    auto loading = self ? self->ports().find<KWScriptLoading>() : nullptr;
    // The 5 s delay is used only when no script loading port is found, which includes a hub that
    // is gone. With the port, its own signal decides the moment.
    return loading ? loading->onRNLoaded()
                   : rx::Signal<rx::Unit>::just(rx::Unit()).delay(std::chrono::seconds(5));
  };
  return services;
}

KWStickerKeyboardServices makeStickerKeyboardServices(const std::weak_ptr<KWClientStream>& hub) {
  KWStickerKeyboardServices services;
  services.tvStickerByChannel = [hub](uint64_t channelID) -> rx::Signal<KWLiveStickerLists> {
    auto tv = liveManager(hub);
    if (!tv) return rx::Signal<KWLiveStickerLists>::error(KWErrorUtility::nilResultError());
    return tv->tvStickerByChannel(channelID).map(
        [](const KWTVStickerInfoByChannel& info) { return kwLiveStickerLists(info); });
  };
  services.shareURLForChannel = [hub](uint64_t channelID) {
    auto tv = liveManager(hub);
    return tv ? tv->shareURLForChannel(channelID) : std::string();
  };
  services.networkReachable = [] {
    // The flag's value is dropped: the keyboard learns only that a signal came. This callback uses
    // the shared reachability object and needs no hub.
    return didReachNetwork(platform::net::Reachability::shared()).map([](bool) { return rx::Unit(); });
  };
  return services;
}

}  // namespace tolvan
