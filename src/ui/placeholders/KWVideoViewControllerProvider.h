#pragma once
// Stand-in of the media subsystem's video player presenter until that
// subsystem builds it: it presents a player screen for a content URL, tells
// when playback stops or fails, and dismisses the player on request.

#include <memory>
#include <string>

#include "platform/foundation/Error.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"
#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWVideoViewControllerProvider {
 public:
  explicit KWVideoViewControllerProvider(std::string contentURL)
      : contentURL_(std::move(contentURL)),
        player_(KWViewController::make<KWPlaceholderViewController>("KWVideoPlayerViewController", "Video")) {
  }
  ~KWVideoViewControllerProvider() {
    didStopPlaying_.sendCompleted();
    didFailToPlayWithError_.sendCompleted();
  }

  const std::string& contentURL() const { return contentURL_; }
  const std::shared_ptr<KWPlaceholderViewController>& player() const { return player_; }

  void presentViewControllerAnimated(bool animated, platform::ui::ViewController& fromVC) {
    fromVC.presentViewController(player_, animated);
  }
  void dismissVideoControllerAnimated(bool animated) {
    if (player_->presentingViewController())
      player_->presentingViewController()->dismissViewController(animated);
  }

  rx::Signal<rx::Unit> didStopPlaying() const { return didStopPlaying_.signal(); }
  rx::Signal<platform::Error> didFailToPlayWithError() const { return didFailToPlayWithError_.signal(); }
  // What the player reports.
  void playerDidStop() { didStopPlaying_.sendNext(rx::Unit()); }
  void playerDidFail(const platform::Error& error) { didFailToPlayWithError_.sendNext(error); }

 private:
  std::string contentURL_;
  std::shared_ptr<KWPlaceholderViewController> player_;
  rx::Subject<rx::Unit> didStopPlaying_;
  rx::Subject<platform::Error> didFailToPlayWithError_;
};

}  // namespace tolvan
