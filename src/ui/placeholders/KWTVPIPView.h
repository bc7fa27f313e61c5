#pragma once
// Stand-in of the live TV core's picture-in-picture view until that
// subsystem builds it: the player's area with its state (0 full view, any
// other value minimised) and orientation, and the delegate it reports to.

#include <cstdint>
#include <memory>

#include "platform/ui/View.h"

namespace tolvan {

class KWTVPIPView;

class KWTVPIPViewDelegate {
 public:
  virtual ~KWTVPIPViewDelegate() = default;
  virtual void tvPIPViewDidDismiss(KWTVPIPView&) {}
  virtual void tvPIPViewDidUpdateStatusBarState(KWTVPIPView&) {}
  // Where touches go that land inside a minimised player's bounds but
  // outside the player.
  virtual platform::ui::View* fallbackViewForTouchesForPIPView(KWTVPIPView&) { return nullptr; }
};

class KWTVPIPView : public platform::ui::View {
 public:
  std::string className() const override { return "KWTVPIPView"; }
  int64_t state() const { return state_; }
  void setState(int64_t state) { state_ = state; }
  int64_t orientation() const { return orientation_; }
  void setOrientation(int64_t orientation) { orientation_ = orientation; }
  std::shared_ptr<KWTVPIPViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<KWTVPIPViewDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  int64_t state_ = 0;
  int64_t orientation_ = 0;
  std::weak_ptr<KWTVPIPViewDelegate> delegate_;
};

}  // namespace tolvan
