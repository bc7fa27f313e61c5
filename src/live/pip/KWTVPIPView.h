#pragma once
// The picture-in-picture window: the provider's player in a bordered
// container and, for a standard window, its bottom view under the player.
// Three states: full (player at the top, or turned across the screen in
// landscape), minimised (a small player that can be dragged within a
// 10-point margin, closed with its close button or flung off the screen,
// while touches elsewhere reach the screens underneath) and progressive (between the two while the full
// window is dragged down). It also owns the player's orientation, the
// status-bar requests, the non-Wi-Fi alert, the pause while another player
// of the app runs, and the viewing record at dismissal. Frames never leave
// the window with a zero or negative size, whatever the gesture.

#include <cstdint>
#include <memory>
#include <optional>

#include "live/pip/KWTVPIPEnvironment.h"
#include "live/pip/KWTVPipViewProvider.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"
#include "rx/Lifetime.h"

namespace tolvan {

enum KWTVPIPViewState : uint32_t {
  KWTVPIPViewStateFull = 0,
  KWTVPIPViewStateMinimised = 1,
  KWTVPIPViewStateProgressive = 2,
};

class KWTVPIPView : public platform::ui::View, public platform::ui::GestureRecognizerDelegate {
 public:
  static constexpr double kMargin = 10;
  static constexpr double kBottomReserve = 49;
  static constexpr double kMinimisedMaxPlayerHeight = 150;
  static constexpr double kMinimisedFrame = 3;
  static constexpr double kDragThreshold = 0.3;
  // The minimised window's close button: a touch area this wide and high
  // in the player's top right corner.
  static constexpr double kCloseButtonSize = 44;
  static constexpr const char* kCloseButtonID = "KWTVPIPView.close";

  // `environment`: the hub's (a debug build stops without one).
  static std::shared_ptr<KWTVPIPView> create(std::shared_ptr<KWTVPipViewProvider> provider,
                                             std::weak_ptr<KWTVPIPViewDelegate> delegate, uint32_t type,
                                             std::shared_ptr<const KWTVPIPEnvironment> environment);
  KWTVPIPView(std::shared_ptr<KWTVPipViewProvider> provider, std::weak_ptr<KWTVPIPViewDelegate> delegate,
              uint32_t type, std::shared_ptr<const KWTVPIPEnvironment> environment);
  ~KWTVPIPView() override;
  std::string className() const override { return "KWTVPIPView"; }

  // Provider operations.
  void goBack();
  void toggleOrientation();
  void relayout();
  void startStream();
  void pauseStream();
  void dismiss();
  void setKeyboardShown(bool shown);
  void show3GAlert();

  uint32_t state() const { return state_; }
  int64_t orientation() const { return orientation_; }
  bool dismissed() const { return dismissed_; }
  uint32_t type() const { return type_; }
  bool statusBarHidden() const;
  const std::shared_ptr<KWTVPipViewProvider>& provider() const { return provider_; }
  const std::shared_ptr<platform::ui::View>& playerContainer() const { return playerContainer_; }
  const std::shared_ptr<platform::ui::View>& backgroundView() const { return backgroundView_; }
  const std::shared_ptr<platform::ui::Button>& closeButton() const { return closeButton_; }
  const std::shared_ptr<platform::ui::PanGestureRecognizer>& pan() const { return pan_; }
  const std::shared_ptr<platform::ui::TapGestureRecognizer>& tapToExpand() const { return tapToExpand_; }

  // Gestures, as the recognisers run them; `finger` and `velocity` are in window coordinates.
  void didPan(platform::ui::GestureRecognizer::State phase, platform::ui::Point finger,
              platform::ui::Point velocity);
  void didExpand();
  bool gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) override;

  // A device orientation (1 to 4; others are ignored).
  void orientationDidChange(int64_t deviceOrientation);
  void setOrientation(int64_t orientation);
  void setState(uint32_t state);

  void layoutSubviews() override;
  platform::ui::View* hitTest(platform::ui::Point p) override;
  void configureTheme();

  // What the window reaches in the rest of the app; its providers read it
  // too (null only in a release build of a window made without one).
  const std::shared_ptr<const KWTVPIPEnvironment>& environment() const { return env_; }
  // Layouts, public for the animations and tests.
  void layoutFullView();
  void layoutMinimised();
  void layoutProgressive(double rate);

 private:
  void setUp();
  bool hasNotch() const;
  void animateToMinimised();
  double fullPlayerHeight();
  platform::ui::Size minimisedSize();
  void fling(platform::ui::Point velocity);
  void placeCloseButton();

  std::shared_ptr<KWTVPipViewProvider> provider_;
  std::shared_ptr<const KWTVPIPEnvironment> env_;
  std::weak_ptr<KWTVPIPViewDelegate> delegate_;
  uint32_t type_;
  uint32_t state_ = KWTVPIPViewStateFull;
  int64_t orientation_ = 0;
  bool dismissed_ = false;
  bool nonWiFiAlertUp_ = false;  // the non-Wi-Fi alert is on screen
  bool keyboardShown_ = false;
  std::shared_ptr<platform::ui::View> backgroundView_, notchBackgroundView_, bottomBackgroundView_,
      playerContainer_;
  std::shared_ptr<platform::ui::Button> closeButton_;
  std::shared_ptr<platform::ui::PanGestureRecognizer> pan_;
  std::shared_ptr<platform::ui::TapGestureRecognizer> tapToExpand_;
  platform::ui::Point panPoint_;
  double progressiveLayoutRate_ = 0;
  std::optional<platform::ui::AffineTransform> playerViewTransform_;
  platform::WallTime startTime_;
  rx::Lifetime lifetime_;
};

}  // namespace tolvan
