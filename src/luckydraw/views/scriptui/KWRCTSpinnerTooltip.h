#pragma once
// The bubble that names a tapped slice of the script-UI wheel: light text
// on dark with 10 points of margin. animateZoom pops it in (0.2 s), waits a
// second, fades it out (0.28 s) and hides it.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace platform {
class Timer;
}
namespace tolvan {

class KWRCTSpinnerTooltip : public platform::ui::View {
 public:
  static constexpr const char* kZoomKey = "easeoutback";
  static constexpr double kZoomDuration = 0.2;
  static constexpr double kFadeDelay = 1;
  static constexpr double kFadeDuration = 0.28;

  KWRCTSpinnerTooltip();
  ~KWRCTSpinnerTooltip() override;
  std::string className() const override { return "KWRCTSpinnerTooltip"; }

  const std::string& text() const { return text_; }
  void setText(std::string text);
  const std::shared_ptr<platform::ui::Label>& textLabel() const { return textLabel_; }
  void animateZoom();
  // Ends the pop, the wait and the fade that are under way.
  void removeAnimations();

  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  void layoutSubviews() override;

 private:
  void fadeOut();

  std::string text_;
  std::shared_ptr<platform::ui::Label> textLabel_;
  std::shared_ptr<platform::Timer> fadeTimer_;
};

}  // namespace tolvan
