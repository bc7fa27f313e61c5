#pragma once
// The player of one video of the video site: made from the video's id, it
// finds the stream by itself (KWZeltVideoStream) and plays it in the app's
// HLS player view. It offers what the floating player needs: its id, placing
// its view, play and pause, the control style, and the load state: 0 not yet
// known (also while no stream can be found), 1 playable (paused), 2 plays
// through, 4 stalled. A finished video starts again (repeat one).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Lifetime.h"
#include "platform/ui/Forward.h"
#include "rx/Signal.h"
#include "rx/Subject.h"

namespace tolvan {

class KWHLSPlayerView;

enum KWZeltControlStyle : int {
  KWZeltControlStyleNone = 0,
  KWZeltControlStyleEmbedded = 1,
  KWZeltControlStyleFullscreen = 2
};

class KWZeltVideoPlayerController : public std::enable_shared_from_this<KWZeltVideoPlayerController> {
 public:
  // `streamURL`: a direct stream (a live channel's) played instead of the
  // video site's video; only http(s) URLs are played.
  explicit KWZeltVideoPlayerController(std::string videoID,
                                       std::optional<std::string> streamURL = std::nullopt);
  ~KWZeltVideoPlayerController();
  // Follows the view's player, bound to a weak self (made with platform::makeStarted).
  void start();

  const std::string& videoIdentifier() const { return videoID_; }
  bool hasStream() const { return hasStream_; }
  // Fills `container` with the player's view.
  void presentInView(platform::ui::View& container);
  void removeView();
  void play();
  void pause();
  int controlStyle() const { return controlStyle_; }
  void setControlStyle(int style) { controlStyle_ = style; }
  int64_t loadState() const { return loadState_; }
  rx::Signal<int64_t> loadStateChanged() const { return loadStateChanged_.signal(); }
  // Where the loading indicator goes.
  const std::shared_ptr<KWHLSPlayerView>& view() const { return view_; }
  std::shared_ptr<platform::ui::View> backgroundView() const;
  // For tests: the player's status as the view reports it.
  void setLoadState(int64_t state);

 private:
  std::string videoID_;
  bool hasStream_ = false;
  std::shared_ptr<KWHLSPlayerView> view_;
  int controlStyle_ = KWZeltControlStyleEmbedded;
  int64_t loadState_ = 0;
  rx::Subject<int64_t> loadStateChanged_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
