#pragma once
// The base of tappable content blocks: touch feedback only. While a finger
// is down a tinted veil fades in over everything in the view; on release or
// cancel it fades out. Taps themselves are for subclasses and owners. The
// touches go on up the responder chain unless stopForwardEvent is set.

#include <memory>
#include <optional>

#include "platform/ui/View.h"

namespace tolvan {

class KWTouchableOpacity : public platform::ui::View {
 public:
  static constexpr double kFadeDuration = 0.2;

  explicit KWTouchableOpacity(const platform::ui::Rect& frame = {});
  std::string className() const override { return "KWTouchableOpacity"; }

  platform::ui::View& blanketView() const { return *blanketView_; }
  bool stopForwardEvent() const { return stopForwardEvent_; }
  void setStopForwardEvent(bool stop) { stopForwardEvent_ = stop; }
  const std::optional<platform::ui::Color>& onTouchColor() const { return onTouchColor_; }
  // A null colour keeps the veil's current colour.
  void setOnTouchColor(std::optional<platform::ui::Color> color);
  bool isDisabled() const { return disabled_; }
  void setDisabled(bool disabled) { disabled_ = disabled; }

  void layoutSubviews() override;
  void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
  void touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
  void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
  void touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

 private:
  void fadeOut();

  std::shared_ptr<platform::ui::View> blanketView_;
  bool stopForwardEvent_ = false;
  std::optional<platform::ui::Color> onTouchColor_;
  bool disabled_ = false;
};

}  // namespace tolvan
