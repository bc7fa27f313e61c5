#pragma once
// One button of a thread's bottom bar: a 13-point icon and, 5 points to its
// right, a count or caption, the two centred together in the button.

#include <memory>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWForumThreadBottomBarIconView : public platform::ui::View {
 public:
  static constexpr double kIconSide = 13;
  static constexpr double kLabelX = 18;  // the icon and 5 points

  explicit KWForumThreadBottomBarIconView(std::shared_ptr<platform::ui::Image> icon);
  std::string className() const override { return "KWForumThreadBottomBarIconView"; }

  platform::ui::View& container() const { return *container_; }
  platform::ui::ImageView& icon() const { return *icon_; }
  platform::ui::Label& lbl() const { return *lbl_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::View> container_;
  std::shared_ptr<platform::ui::ImageView> icon_;
  std::shared_ptr<platform::ui::Label> lbl_;
};

}  // namespace tolvan
