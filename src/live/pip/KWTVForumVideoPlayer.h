#pragma once
// The forum video player as the window's providers drive it, and the port
// that makes one. The player itself (forum/video's KWForumVideoPlayerView)
// sits above live TV's player views; the assembly provides the maker
// (forum/video/module), so the forum-video and recorded-video windows get
// it without linking the forum.
//
//   auto maker = ports.get<KWTVForumVideoPlayerMaker>();
//   auto player = maker->makePlayer(video, false);   // a forum video
//   auto player = maker->makePlayer(std::nullopt, true);  // streams come later

#include <memory>
#include <optional>
#include <vector>

#include "live/KWTVChannel.h"
#include "media/model/KWForumVideo.h"
#include "platform/ui/Forward.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWTVForumVideoPlayer {
 public:
  virtual ~KWTVForumVideoPlayer() = default;
  virtual std::shared_ptr<platform::ui::View> playerView() = 0;
  virtual void startStream() = 0;
  virtual void pauseStream() = 0;
  virtual bool isPlaying() const = 0;
  virtual bool isError() const = 0;
  virtual double requiredHeightForWidth(double width) = 0;
  virtual void setStopAutoLoad(bool stop) = 0;
  virtual bool overlayDisabled() const = 0;
  virtual void setOverlayDisabled(bool disabled) = 0;
  // Plays `chosen` and offers the list's streams when it holds two or more.
  virtual void updateWithStreams(const std::vector<KWTVChannelStreamInfo>& streams,
                                 const std::optional<KWTVChannelStreamInfo>& chosen) = 0;
  // The embedding window must lay out again; its back and full-screen buttons.
  virtual rx::Signal<rx::Unit> requireRelayout() const = 0;
  virtual rx::Signal<rx::Unit> didTapBack() const = 0;
  virtual rx::Signal<rx::Unit> didTapFullScreen() const = 0;
};

class KWTVForumVideoPlayerMaker {
 public:
  virtual ~KWTVForumVideoPlayerMaker() = default;
  virtual std::shared_ptr<KWTVForumVideoPlayer> makePlayer(const std::optional<KWForumVideo>& video,
                                                           bool showChooseResolution) = 0;
};

}  // namespace tolvan
