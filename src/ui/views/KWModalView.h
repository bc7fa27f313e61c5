#pragma once
// A view that shows itself centred in its own full-screen window above
// everything (alert level), on a dimmed background, fading in and out over
// 0.25 s. Subclasses give it content and size.

#include <functional>
#include <memory>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWModalView : public platform::ui::View {
 public:
  static constexpr double kFadeDuration = 0.25;
  static constexpr double kAlertWindowLevel = 2000;

  using platform::ui::View::View;
  std::string className() const override { return "KWModalView"; }

  // `animations` run inside the fade; a second show replaces the window.
  void show(std::function<void()> animations = {});
  // Nothing while not shown.
  void dismiss(std::function<void()> animations = {});
  const std::shared_ptr<platform::ui::Window>& alertWindow() const { return alertWindow_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::Window> alertWindow_;
};

}  // namespace tolvan
