#pragma once
// The red bubble that shows a validation message under a sign-up text
// field. It has no states of its own: it draws its message at whatever
// height the field gives it, and nothing at height zero, so the field can
// open and close it by animating its frame. Its colours are fixed and do not
// follow the theme.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWSignupErrorView : public platform::ui::View {
 public:
  // The bubble reaches this far above the view, into the input row above.
  static constexpr double kBubbleOverlap = 7;
  static constexpr double kHorizontalMargin = 20;
  static constexpr double kVerticalPadding = 16;

  KWSignupErrorView();
  std::string className() const override { return "KWSignupErrorView"; }

  std::string error() const;
  // Always asks for layout, even for the same text.
  void setError(const std::string& error);

  const std::shared_ptr<platform::ui::ImageView>& bgImage() const { return bgImage_; }
  const std::shared_ptr<platform::ui::Label>& errorLabel() const { return errorLabel_; }

  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::ImageView> bgImage_;
  std::shared_ptr<platform::ui::Label> errorLabel_;
};

}  // namespace tolvan
