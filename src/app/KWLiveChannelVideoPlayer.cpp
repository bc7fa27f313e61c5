#include "app/KWLiveChannelVideoPlayer.h"

#include "app/core/KWClientStream.h"
#include "app/ui/KWUIManager.h"
#include "util/KWErrorUtility.h"
#include "videochannel/KWZeltChannel.h"

namespace tolvan {

std::optional<std::string> kw_directStreamURL(const KWZeltChannel& channel) {
  for (const auto& stream : channel.streams) {
    if (stream.streamType() != KWZeltStreamTypeDirect || !stream.mobileURL) continue;
    const auto& scheme = stream.mobileURL->scheme();
    if (scheme == "http" || scheme == "https") return stream.mobileURL->absoluteString();
  }
  return std::nullopt;
}

rx::Signal<rx::Unit> kw_presentVideoPlayerForLiveChannel(const std::weak_ptr<KWClientStream>& weak,
                                                         const KWZeltChannel& channel) {
  return rx::Signal<rx::Unit>::defer([weak, url = kw_directStreamURL(channel)]() -> rx::Signal<rx::Unit> {
    auto hub = weak.lock();
    if (!url || !hub || !hub->managerUI())
      return rx::Signal<rx::Unit>::error(
          KWErrorUtility::nilResultErrorWithDescription("Invalid stream type"));
    hub->managerUI()->presentVideoPlayerForURL(*url, false);
    return rx::Signal<rx::Unit>::just(rx::Unit{});
  });
}

}  // namespace tolvan
