#pragma once
// A red text button with a one-point underline across its whole width and a
// small arrow after the text; the text greys out while pressed or disabled.
// Its intrinsic size is the label's (arrow and insets not counted).

#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Forward.h"

namespace tolvan {

class KWUnderlineButton : public platform::ui::Control {
 public:
  static constexpr double kArrowGap = 10;

  explicit KWUnderlineButton(const platform::ui::Rect& frame = {});
  std::string className() const override { return "KWUnderlineButton"; }

  const std::string& text() const { return text_; }
  void setText(std::string text);
  const platform::ui::EdgeInsets& contentInsets() const { return contentInsets_; }
  void setContentInsets(const platform::ui::EdgeInsets& insets);

  const std::shared_ptr<platform::ui::Label>& textLabel() const { return textLabel_; }
  const std::shared_ptr<platform::ui::View>& underline() const { return underline_; }
  const std::shared_ptr<platform::ui::ImageView>& disclosureButton() const { return disclosureButton_; }

  platform::ui::Size intrinsicContentSize() const override;
  void stateDidChange() override;
  void updateViewConstraints() override;

 private:
  void updateTextColor();

  std::string text_;
  platform::ui::EdgeInsets contentInsets_{};
  std::shared_ptr<platform::ui::Label> textLabel_;
  std::shared_ptr<platform::ui::View> underline_;
  std::shared_ptr<platform::ui::ImageView> disclosureButton_;
};

}  // namespace tolvan
