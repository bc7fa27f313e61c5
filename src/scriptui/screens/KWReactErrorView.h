#pragma once
// The themed view a script module shows when it cannot run: the message
// "ky_portal_loading_failed" in the middle of the app's background.

#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

class KWReactErrorView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr const char* kAccessibilityID = "KWReactErrorView";
  static std::shared_ptr<platform::ui::View> make(const std::string& message);
  KWReactErrorView();
  std::string className() const override { return "KWReactErrorView"; }
  const std::shared_ptr<platform::ui::Label>& label() const { return label_; }
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::Label> label_;
};

}  // namespace tolvan
