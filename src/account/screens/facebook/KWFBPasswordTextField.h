#pragma once
// The bordered password field with a show/hide button as its right view
// (the rightmost 50 points at full height). A tap on the button shows or
// hides the text, tints the button by the new state (the theme's password
// colours) and closes the keyboard.

#include <memory>

#include "ui/views/KWBorderedTextField.h"

namespace platform::ui {
class Button;
}

namespace tolvan {

class KWFBPasswordTextField : public KWBorderedTextField {
 public:
  static constexpr double kHideButtonWidth = 50;

  static std::shared_ptr<KWFBPasswordTextField> create(const platform::ui::Rect& frame);
  explicit KWFBPasswordTextField(const platform::ui::Rect& frame);
  std::string className() const override { return "KWFBPasswordTextField"; }

  platform::ui::Button* hide() const { return hide_.get(); }
  void toggleSecureEntry();

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  void setUpSignals();
  void tintHide();

  std::shared_ptr<platform::ui::Button> hide_;
};

}  // namespace tolvan
