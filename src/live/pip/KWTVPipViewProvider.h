#pragma once
// The interface between the picture-in-picture window and its content (a
// provider), and the two delegate interfaces the portal stack answers: the
// providers' (to reach the window and the hosting screens) and the window's.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "live/pip/KWTVPipViewingRecord.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Color.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "rx/Signal.h"

namespace tolvan {

class KWAnalyticsModel;
class KWTVPIPView;
class KWTVPipViewProvider;

enum KWTVPIPType : uint32_t { KWTVPIPTypeStandard = 0, KWTVPIPTypeVideoOnly = 1 };

class KWTVPipViewProviderDelegate {
 public:
  virtual ~KWTVPipViewProviderDelegate() = default;
  virtual platform::ui::ViewController* viewControllerContainingViewForPipProvider(KWTVPipViewProvider&) = 0;
  virtual KWTVPIPView* pipViewForProvider(KWTVPipViewProvider&) = 0;
  virtual platform::ui::NavigationController* navigationControllerForPipProvider(KWTVPipViewProvider&) = 0;
  virtual int64_t currentOrientationForProvider(KWTVPipViewProvider&) = 0;
};

class KWTVPIPViewDelegate {
 public:
  virtual ~KWTVPIPViewDelegate() = default;
  virtual void tvPIPViewDidUpdateStatusBarState(KWTVPIPView&) = 0;
  virtual void tvPIPViewDidDismiss(KWTVPIPView&) = 0;
  // Where a touch outside the minimised player goes.
  virtual platform::ui::View* fallbackViewForTouchesForPIPView(KWTVPIPView&) = 0;
};

class KWTVPipViewProvider {
 public:
  virtual ~KWTVPipViewProvider() = default;
  // The provider's class name.
  virtual std::string kind() const = 0;

  virtual void startStream() = 0;
  virtual void pauseStream() = 0;
  virtual bool playerIsPlaying() const = 0;
  virtual bool playerIsError() const = 0;
  virtual std::optional<platform::Color> colorBottomSafeArea() const { return std::nullopt; }
  virtual double requiredPlayerViewHeightForWidth(double width) = 0;
  virtual void tvPIPViewDidChangeOrientation(KWTVPIPView&) {}
  // A viewing record to log at dismissal, if any.
  virtual std::shared_ptr<const KWAnalyticsModel> analyticsTimestampWithStart(platform::WallTime start);
  virtual double playerViewHeaderHeight() const { return 0; }
  virtual void dismiss() {}
  // Whether the non-Wi-Fi alert applies to this content now: one value.
  virtual rx::Signal<bool> shouldShow3GAlert() = 0;
  virtual std::optional<platform::Color> colorBG() const { return std::nullopt; }
  virtual std::shared_ptr<platform::ui::View> playerView() const = 0;
  virtual std::shared_ptr<platform::ui::View> bottomView() const = 0;
  // Optional answers: nothing means the provider does not answer.
  virtual std::optional<bool> shouldShowFullHeight() const { return std::nullopt; }
  virtual bool answersUpdateInfoHeight() const { return false; }
  virtual void updateInfoHeight(double) {}

  bool stopAutoLoad() const { return stopAutoLoad_; }
  virtual void setStopAutoLoad(bool stop) { stopAutoLoad_ = stop; }
  bool isFullScreen() const { return isFullScreen_; }
  virtual void setIsFullScreen(bool full) { isFullScreen_ = full; }
  bool overlayDisabled() const { return overlayDisabled_; }
  virtual void setOverlayDisabled(bool disabled) { overlayDisabled_ = disabled; }
  double bottomViewHeightWithHeader() const { return bottomViewHeightWithHeader_; }
  virtual void setBottomViewHeightWithHeader(double h) { bottomViewHeightWithHeader_ = h; }
  // What the window logs when dismissed, from its play request.
  const std::shared_ptr<const KWTVPipViewingRecord>& viewingRecord() const { return viewingRecord_; }
  void setViewingRecord(std::shared_ptr<const KWTVPipViewingRecord> record) {
    viewingRecord_ = std::move(record);
  }

 protected:
  // The viewing record from `start` to now in the portal's game (0 when
  // none is known); none without one.
  std::shared_ptr<const KWAnalyticsModel> viewingRecordWithStart(
      platform::WallTime start, const std::function<std::optional<uint32_t>()>& portalGameID) const;

  bool stopAutoLoad_ = false;
  bool isFullScreen_ = false;
  bool overlayDisabled_ = false;
  double bottomViewHeightWithHeader_ = 0;
  std::shared_ptr<const KWTVPipViewingRecord> viewingRecord_;
};

}  // namespace tolvan
