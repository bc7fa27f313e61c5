#pragma once
// The esports video channel: two pages under a segmented control, the
// channel home and the schedule, each in its own navigation controller. It
// keeps the game's live channels for both pages (the last delivery wins;
// none until the first reply, and then every channel is offline), opens a
// live channel through the hook its host gives it, and hosts the one
// floating player on top of both pages: a second video replaces the first
// at once. Segments and swipes move between the pages.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Lifetime.h"
#include "platform/ui/GestureRecognizer.h"
#include "ui/screens/KWViewController.h"
#include "videochannel/KWZeltOpts.h"
#include "videochannel/screens/KWZeltLiveChannelDelegate.h"

namespace tolvan {

class KWSegmentedControl;
class KWZeltManager;
class KWZeltVideoView;

struct KWZeltCModel {
  std::string title;
  std::shared_ptr<platform::ui::ViewController> viewController;
};

class KWZeltViewController : public KWViewController,
                             public KWZeltLiveChannelDelegate,
                             public KWZeltHomeViewControllerDelegate,
                             public KWZeltScheduleViewControllerDelegate,
                             public platform::ui::GestureRecognizerDelegate {
 public:
  static constexpr const char* kSegmentID = "KWZelt.segment";
  // Plays a live channel (default: presentVideoPlayerForLiveChannel); an error is only logged.
  using PresentLiveChannel = std::function<rx::Signal<rx::Unit>(const KWZeltChannel&)>;

  static std::shared_ptr<KWZeltViewController> initWithOpts(const KWZeltOpts& opts,
                                                            std::shared_ptr<KWZeltManager> manager,
                                                            PresentLiveChannel presentLiveChannel = {});
  KWZeltViewController(const KWZeltOpts& opts, std::shared_ptr<KWZeltManager> manager);
  ~KWZeltViewController() override;
  std::string className() const override { return "KWZeltViewController"; }
  bool showNavigationBar() const override { return false; }

  const std::optional<KWZeltGameLiveChannel>& gameLiveChannel() const override { return liveChannel_; }
  rx::Signal<KWZeltGameLiveChannel> fetchLiveChannel() override;
  bool isChannelOnline(const std::string& channelID) const override;
  void didSelectChannel(const KWZeltChannel& channel);
  // Plays a live channel in the floating player: its first direct stream
  // (http(s) only), else its first video-site stream; otherwise fails with
  // "Invalid stream type" and opens nothing.
  rx::Signal<rx::Unit> presentVideoPlayerForLiveChannel(const KWZeltChannel& channel);
  void ZeltHomeViewControllerDidSelectVideo(KWZeltHomeViewController&, const KWZeltVideo& video,
                                            platform::ui::Point point) override;
  void ZeltHomeViewControllerDidSelectChannel(KWZeltHomeViewController&,
                                              const KWZeltChannel& channel) override;
  void ZeltScheduleViewControllerDidSelectChannel(KWZeltScheduleViewController&,
                                                  const std::string& channelID) override;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void didChangeSegment();
  // The page shown now, and the neighbours a swipe may reach.
  std::optional<size_t> currentPage() const { return current_; }
  std::shared_ptr<platform::ui::ViewController> viewControllerAfter(const platform::ui::ViewController& vc);
  std::shared_ptr<platform::ui::ViewController> viewControllerBefore(const platform::ui::ViewController& vc);
  // A swipe over a page turns it, except over something that scrolls
  // sideways itself (the home's carousels), which keeps its swipes.
  bool gestureRecognizerShouldReceiveTouch(platform::ui::GestureRecognizer&,
                                           const platform::ui::Touch&) override;
  // Shows a page; `forward` is the direction of the transition.
  void showPage(size_t index, bool forward, bool animated);
  bool lastTransitionForward() const { return lastForward_; }
  void swipeToNext();
  void swipeToPrevious();

  const std::vector<KWZeltCModel>& models();
  const std::shared_ptr<KWSegmentedControl>& segmentControl() const { return segmentControl_; }
  const std::shared_ptr<KWZeltVideoView>& videoView() const { return videoView_; }
  const KWZeltOpts& opts() const { return opts_; }
  void setLiveChannel(std::optional<KWZeltGameLiveChannel> live) { liveChannel_ = std::move(live); }

 private:
  void openPlayer(const KWZeltVideo& video, platform::ui::Point point, std::optional<std::string> streamURL);

 public:
 private:
  std::optional<size_t> indexOf(const platform::ui::ViewController& vc);
  void styleSegments();

  KWZeltOpts opts_;
  KWZeltTheme theme_;
  std::shared_ptr<KWZeltManager> manager_;
  PresentLiveChannel presentLiveChannel_;
  std::optional<KWZeltGameLiveChannel> liveChannel_;
  std::vector<KWZeltCModel> models_;
  std::shared_ptr<KWSegmentedControl> segmentControl_;
  std::shared_ptr<platform::ui::View> pageContainer_;
  std::optional<size_t> current_;
  bool lastForward_ = true;
  std::shared_ptr<KWZeltVideoView> videoView_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
