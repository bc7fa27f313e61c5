/*
 * Builds, colours and lays out two buttons that report the width they need through fittingWidth
 * and then arrange themselves inside whatever frame they are given. Both create functions register
 * the new button for theme changes and also run configureTheme once, so it has its colours before
 * any change arrives. The sort tab keeps a selected flag and a normal colour, and setSelected and
 * configureTheme both recolour the title from that pair. The category button has no selected
 * state; it shows the name of the category it holds.
 */
#include "forumv2/screens/ForumV2TopBarButton.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeForum.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;

namespace {

const platform::ui::Color kSelectedColor = platform::ui::Color::rgb255(0xeb, 0x37, 0x37);

}  // namespace

std::shared_ptr<ForumV2TopBarButton> ForumV2TopBarButton::create(const ForumV2ViewType& type) {
  auto button = std::make_shared<ForumV2TopBarButton>(type);
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  // The button holds the recogniser, so a strong pointer in the action would keep the button alive
  // through itself.
  std::weak_ptr<ForumV2TopBarButton> weak = button;
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->tappedSelf();
  });
  button->addGestureRecognizer(tap);
  kwRegisterThemeable(button.get(), button);
  button->configureTheme();
  return button;
}

ForumV2TopBarButton::ForumV2TopBarButton(const ForumV2ViewType& type) : viewType_(type) {
  lblViewType_ = std::make_shared<platform::ui::Label>();
  lblViewType_->setText(ForumV2ViewTypeTitle(type));
  lblViewType_->setFont(KWTheme::fontOfSize(14));
  lblViewType_->setTextAlignment(platform::ui::TextAlignment::Center);
  addSubview(lblViewType_);
  // Only stored here; the title takes this colour when create runs configureTheme.
  if (auto theme = kwAppThemeOf(this)) colorNormal_ = theme->forum()->colorTopBarItemText();
}

void ForumV2TopBarButton::setSelected(bool selected) {
  selected_ = selected;
  lblViewType_->setTextColor(selected_ ? kSelectedColor : colorNormal_);
}

// Rounded up so that the title gets at least its measured width: 41.3 becomes 42, plus 2 * 13
// makes 68, and layoutSubviews takes the same 26 off again.
double ForumV2TopBarButton::fittingWidth() const {
  return std::ceil(lblViewType_->sizeThatFits({1e6, 1e6}).width) + 2 * kTitleInset;
}

// Leaves selected_ alone, so the handler can turn a tap down without having to undo anything.
void ForumV2TopBarButton::tappedSelf() {
  if (onTap_) onTap_(*this);
}

void ForumV2TopBarButton::configureTheme() {
  if (auto theme = kwAppThemeOf(this)) {
    colorNormal_ = theme->forum()->colorTopBarItemText();
    setBackgroundColor(theme->common()->bgColor());
  }
  lblViewType_->setTextColor(selected_ ? kSelectedColor : colorNormal_);
}

void ForumV2TopBarButton::layoutSubviews() {
  KWTouchableOpacity::layoutSubviews();
  const Rect b = bounds();
  lblViewType_->setFrame(Rect{kTitleInset, 0, std::max(0.0, b.width() - 2 * kTitleInset), b.height()});
}

std::shared_ptr<ForumV2TopBarCategoryButton> ForumV2TopBarCategoryButton::create() {
  auto button = std::make_shared<ForumV2TopBarCategoryButton>();
  button->configureTheme();
  kwRegisterThemeable(button.get(), button);
  return button;
}

ForumV2TopBarCategoryButton::ForumV2TopBarCategoryButton()
    : category_(ForumV2CategoryItem::noCategoryItem()) {
  lbl_ = std::make_shared<platform::ui::Label>();
  lbl_->setFont(KWTheme::fontOfSize(14));
  lbl_->setText(category_.categoryDisplayName());
  // As a template the arrow is drawn in the tint colour that configureTheme sets. If the image is
  // missing, its width counts as 0 here and in layoutSubviews.
  auto arrow = platform::ui::ImageAssets::shared().named("forum_category_ic_arrow");
  icon_ = std::make_shared<platform::ui::ImageView>(
      arrow ? arrow->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate) : nullptr);
  divider_ = std::make_shared<platform::ui::View>();
  addSubview(lbl_);
  addSubview(icon_);
  addSubview(divider_);
}

// A new name moves the arrow, hence the layout pass. The button's own frame stays as it is; its
// owner has to read fittingWidth again to resize it.
void ForumV2TopBarCategoryButton::setCategory(const ForumV2CategoryItem& item) {
  category_ = item;
  lbl_->setText(item.categoryDisplayName());
  setNeedsLayout();
}

double ForumV2TopBarCategoryButton::fittingWidth() const {
  const double label = lbl_->sizeThatFits({1e6, 1e6}).width;
  const double icon = icon_->image() ? icon_->image()->size().width : 0;
  return 12 + label + 6 + icon + 12;
}

void ForumV2TopBarCategoryButton::configureTheme() {
  lbl_->setTextColor(kSelectedColor);
  icon_->setTintColor(kSelectedColor);
  if (auto theme = kwAppThemeOf(this)) {
    divider_->setBackgroundColor(theme->common()->separatorColor());
    setBackgroundColor(theme->common()->bgColor());
  }
}

// Uses the same gaps as fittingWidth, so the two must change together. A label of 40 and an arrow
// of 8 fit exactly in 78; at a width of 60 the label gets 60 - 12 - 6 - 8 - 12 = 22 and the arrow
// starts at 40.
void ForumV2TopBarCategoryButton::layoutSubviews() {
  KWTouchableOpacity::layoutSubviews();
  const Rect b = bounds();
  const auto label = lbl_->sizeThatFits({1e6, 1e6});
  const auto icon = icon_->image() ? icon_->image()->size() : platform::ui::Size{};
  // A long name gives way inside a button the bar has narrowed (its tail cut).
  const double labelW = std::max(0.0, std::min(label.width, b.width() - 12 - 6 - icon.width - 12));
  lbl_->setFrame(Rect{12, (b.height() - label.height) / 2, labelW, label.height});
  icon_->setFrame(Rect{lbl_->frame().maxX() + 6, (b.height() - icon.height) / 2, icon.width, icon.height});
  divider_->setFrame(Rect{b.width() - KWTheme::pixel(), (b.height() - 22) / 2, KWTheme::pixel(), 22});
}

}  // namespace tolvan
