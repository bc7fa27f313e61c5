/*
 * Lays out an icon and a label as one centred group. They sit in a container whose width follows
 * the label's text, so after a text change the view needs a new layout.
 */
#include "forum/screens/KWForumThreadBottomBarIconView.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::Size;

KWForumThreadBottomBarIconView::KWForumThreadBottomBarIconView(std::shared_ptr<platform::ui::Image> icon) {
  container_ = std::make_shared<platform::ui::View>();
  // The container takes no touches, so a tap lands on the button view itself, where the bar
  // attaches its recogniser.
  container_->setUserInteractionEnabled(false);
  icon_ = std::make_shared<platform::ui::ImageView>(std::move(icon));
  lbl_ = std::make_shared<platform::ui::Label>();
  lbl_->setFont(KWTheme::fontOfSize(13));
  lbl_->setTextColor(*platform::ui::Color::fromHex("#676e76"));
  container_->addSubview(icon_);
  container_->addSubview(lbl_);
  addSubview(container_);
}

void KWForumThreadBottomBarIconView::layoutSubviews() {
  View::layoutSubviews();
  const Rect b = bounds();
  const Size label = lbl_->sizeThatFits(Size{1e6, 1e6});
  // The label starts at kLabelX, so this is the group's full width. A 22-point label gives 40,
  // which in a 180-point button puts the container at x = 70.
  const double width = label.width + kLabelX;
  container_->setFrame(Rect{(b.width() - width) / 2, (b.height() - kIconSide) / 2, width, kIconSide});
  // The icon keeps its place under a running scale (the like's pulse).
  icon_->setBounds(Rect{0, 0, kIconSide, kIconSide});
  // Bounds and centre are set instead of the frame, because a frame is not meaningful while a
  // transform is applied.
  icon_->setCenter({kIconSide / 2, kIconSide / 2});
  lbl_->setFrame(Rect{kLabelX, (kIconSide - label.height) / 2, label.width, label.height});
}

}  // namespace tolvan
