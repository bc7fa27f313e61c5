#pragma once
// A short message in a small white box centred over a dimmed view (or over the
// whole screen, in a window of its own); a tap anywhere on the dimming or the
// box removes it. The box is the text's size plus 20 pt on every side, the
// text at most 220 × 160 pt.

#include <memory>
#include <string>

#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWPopup : public platform::ui::View {
 public:
  static constexpr double kMargin = 20;
  static constexpr double kMaxTextWidth = 220;
  static constexpr double kMaxTextHeight = 160;
  static constexpr double kFadeDuration = 0.25;

  static std::shared_ptr<KWPopup> showPopupWithMessage(const std::string& message, platform::ui::View& view,
                                                       bool animated);
  static std::shared_ptr<KWPopup> showPopupInWindowWithMessage(const std::string& message, bool animated);
  KWPopup();
  std::string className() const override { return "KWPopup"; }

  void showInView(platform::ui::View& view, bool animated);
  void show(bool animated);
  void hide();

  const std::shared_ptr<platform::ui::Label>& textLabel() const { return textLabel_; }
  std::shared_ptr<platform::ui::View> mask() const { return mask_.lock(); }
  std::shared_ptr<platform::ui::Window> popupWindow() const { return window_.lock(); }
  void layoutSubviews() override;

 private:
  void sizeForText(double maxWidth, double maxHeight);
  void present(platform::ui::View& host, bool animated);

  std::shared_ptr<platform::ui::Label> textLabel_;
  // The host view owns the mask, and the shown windows keep theirs, so that
  // the pop-up (a subview of either) does not hold its own host.
  std::weak_ptr<platform::ui::View> mask_;
  std::weak_ptr<platform::ui::Window> window_;
};

}  // namespace tolvan
