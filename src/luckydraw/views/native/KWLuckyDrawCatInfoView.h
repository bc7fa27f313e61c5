#pragma once
// The bubble in which the native screen names the category of a tapped
// slice: dark text on white with rounded corners and 10 points of margin
// around the text. The screen places it and sizes it with heightForText.

#include <memory>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

class KWLuckyDrawCatInfoView : public platform::ui::View {
 public:
  static constexpr double kMargin = 10;

  KWLuckyDrawCatInfoView();
  std::string className() const override { return "KWLuckyDrawCatInfoView"; }

  static platform::ui::Font font();
  // The size the text needs wrapped by words at `width`, plus the margins.
  static platform::ui::Size heightForText(const std::string& text, double width);

  const std::string& text() const { return text_; }
  void setText(std::string text);
  const std::shared_ptr<platform::ui::Label>& textLabel() const { return textLabel_; }

  void layoutSubviews() override;

 private:
  std::string text_;
  std::shared_ptr<platform::ui::Label> textLabel_;
};

}  // namespace tolvan
