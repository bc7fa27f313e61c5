#pragma once
// What the pages of the video channel screen ask of the screen: the game's
// live channels (the last reply, a fetch of fresh ones, whether one is on
// air), and the taps that open a live channel or a video.

#include <optional>
#include <string>

#include "platform/ui/Geometry.h"
#include "rx/Signal.h"
#include "videochannel/KWZeltChannel.h"
#include "videochannel/KWZeltVideo.h"

namespace tolvan {

class KWZeltLiveChannelDelegate {
 public:
  virtual ~KWZeltLiveChannelDelegate() = default;
  virtual const std::optional<KWZeltGameLiveChannel>& gameLiveChannel() const = 0;
  // Fetches the game's live channels again; each delivery is stored first.
  virtual rx::Signal<KWZeltGameLiveChannel> fetchLiveChannel() = 0;
  // Known in the last reply and with at least one stream.
  virtual bool isChannelOnline(const std::string& channelID) const = 0;
};

class KWZeltScheduleViewController;
class KWZeltHomeViewController;

class KWZeltScheduleViewControllerDelegate {
 public:
  virtual ~KWZeltScheduleViewControllerDelegate() = default;
  virtual void ZeltScheduleViewControllerDidSelectChannel(KWZeltScheduleViewController&,
                                                          const std::string& channelID) = 0;
};

class KWZeltHomeViewControllerDelegate {
 public:
  virtual ~KWZeltHomeViewControllerDelegate() = default;
  // `point` in the home page's view.
  virtual void ZeltHomeViewControllerDidSelectVideo(KWZeltHomeViewController&, const KWZeltVideo& video,
                                                    platform::ui::Point point) = 0;
  virtual void ZeltHomeViewControllerDidSelectChannel(KWZeltHomeViewController&,
                                                      const KWZeltChannel& channel) = 0;
};

}  // namespace tolvan
