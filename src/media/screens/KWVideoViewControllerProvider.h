#pragma once
// Plays a video from a URL full-screen in the media framework's player
// screen (an HLS player that starts playing when the screen appears), reports the player's pauses, plays,
// stop and failures to the stream statistics service when given its records (net/stats/KWVideoPlayRecords.h,
// the stats manager's, held weakly), and tells its owner when
// playback stopped (the screen disappeared) or the item failed. The player pauses when the app resigns being
// active and stays paused when it comes back: the viewer resumes with a tap. Releasing the provider completes
// both signals. Main loop only.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Disposable.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/Forward.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

namespace platform::media {
class PlayerViewController;
}
namespace tolvan {

class KWVideoPlayRecords;

class KWVideoViewControllerProvider : public std::enable_shared_from_this<KWVideoViewControllerProvider> {
 public:
  // The stream statistics protocol's player states.
  static constexpr uint32_t kStatusPlay = 1;
  static constexpr uint32_t kStatusPause = 2;
  static constexpr uint32_t kStatusStop = 3;

  static std::shared_ptr<KWVideoViewControllerProvider> create(
      std::string contentURL, std::weak_ptr<KWVideoPlayRecords> records = {});
  KWVideoViewControllerProvider(std::string contentURL, std::weak_ptr<KWVideoPlayRecords> records);
  ~KWVideoViewControllerProvider();

  const std::string& contentURL() const { return contentURL_; }
  // The player screen that was made.
  std::shared_ptr<platform::media::PlayerViewController> viewController() const { return player_; }

  void presentViewControllerAnimated(bool animated, platform::ui::ViewController& fromVC);
  void dismissVideoControllerAnimated(bool animated);

  // One value each time playback stops; completes when the provider goes.
  rx::Signal<rx::Unit> didStopPlaying() const { return didStopPlaying_.signal(); }
  // The item's error when it fails; completes when the provider goes.
  rx::Signal<platform::Error> didFailToPlayWithError() const { return didFailToPlayWithError_.signal(); }

  // "description: failure reason" of an error, none without one.
  static std::optional<std::string> errorDescription(const std::optional<platform::Error>& error);

 private:
  void setUpSignals();
  void playerItemDidUpdateStatus();
  void playerDidUpdateRate();
  void playerDidDisappear();
  void report(uint32_t status);

  std::string contentURL_;
  std::weak_ptr<KWVideoPlayRecords> records_;
  std::shared_ptr<platform::media::PlayerViewController> player_;
  // Set at the first appearance: playing starts once, a second appearance
  // (back from a sheet) leaves a pause the person chose alone.
  bool startedPlaying_ = false;
  rx::Subject<rx::Unit> didStopPlaying_;
  rx::Subject<platform::Error> didFailToPlayWithError_;
  platform::Subscription willResignActive_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
