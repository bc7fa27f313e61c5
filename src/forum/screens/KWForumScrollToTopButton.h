#pragma once
// The back-to-top pill of both forums' thread lists: a dark translucent
// capsule 28 points high with an up arrow and "back to top", as wide as
// its content, 7 points below the top of the list's view and centred.

#include <memory>

#include "platform/ui/Button.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace tolvan {

class KWForumScrollToTopButton : public platform::ui::Button {
 public:
  static constexpr double kHeight = 28;
  static constexpr double kTop = 7;

  // Hidden at first.
  static std::shared_ptr<KWForumScrollToTopButton> create(const char* accessibilityIdentifier);
  KWForumScrollToTopButton();
  std::string className() const override { return "KWForumScrollToTopButton"; }

  // 16 + icon 10 + 5 + label + 16.
  double fittingWidth() const;
  // Places the pill in a view of these bounds and its content inside it.
  void layoutInBounds(const platform::ui::Rect& bounds);

  platform::ui::ImageView& icon() const { return *icon_; }
  platform::ui::Label& lbl() const { return *lbl_; }

 private:
  std::shared_ptr<platform::ui::ImageView> icon_;
  std::shared_ptr<platform::ui::Label> lbl_;
};

}  // namespace tolvan
