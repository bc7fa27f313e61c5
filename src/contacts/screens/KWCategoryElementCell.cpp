/*
 * Draws a category header from two pieces of state, the name and the open flag. The setters update
 * the label or turn the arrow at once and then ask for layout, while layoutSubviews works out the
 * positions from the current bounds, the arrow picture's size and the label's fitted size. Text
 * colour comes separately, through configureTheme, which the constructor can run only once the
 * label exists.
 */
#include "contacts/screens/KWCategoryElementCell.h"

#include <algorithm>
#include <numbers>

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::AffineTransform;
using platform::ui::Rect;

KWCategoryElementCell::KWCategoryElementCell(platform::ui::TableViewCellStyle style,
                                             const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier) {
  foldIcon_ = std::make_shared<platform::ui::ImageView>(
      platform::ui::ImageAssets::shared().named("chat_nav_ic_arrow"));
  contentView().addSubview(foldIcon_);
  categoryLabel_ = std::make_shared<platform::ui::Label>();
  categoryLabel_->setFont(KWTheme::fontOfSizeFor320(13, 14, 14));
  categoryLabel_->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
  contentView().addSubview(categoryLabel_);
  // The flag already starts as false; the call is needed for its other effect, turning the arrow
  // to its closed position.
  setIsExpanded(false);
  KWCategoryElementCell::configureTheme();
}

void KWCategoryElementCell::setCategoryName(std::string name) {
  categoryName_ = std::move(name);
  showLabelText(categoryName_);
}

void KWCategoryElementCell::showLabelText(const std::string& text) {
  categoryLabel_->setText(text);
  setNeedsLayout();
}

void KWCategoryElementCell::setIsExpanded(bool expanded) {
  isExpanded_ = expanded;
  foldIcon_->setTransform(expanded ? AffineTransform::identity()
                                   : AffineTransform::rotation(-std::numbers::pi / 2));
  setNeedsLayout();
}

void KWCategoryElementCell::configureTheme() {
  RZElementCell::configureTheme();
  categoryLabel_->setTextColor(kwAppThemeOf(this)->common()->primaryLighterTextColor());
}

void KWCategoryElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const Rect b = bounds();
  const auto arrow = foldIcon_->image() ? foldIcon_->image()->size() : platform::ui::Size{};
  // The label gets what the left margin, the arrow and its inset leave over: in a cell 375 wide
  // with an arrow 10 wide, 375 - 17 - 14 - 10 = 334. The clamp keeps a very narrow cell from
  // asking for a negative width.
  const auto fit = categoryLabel_->sizeThatFits(
      {std::max(0.0, b.width() - kLabelX - kArrowRightInset - arrow.width), b.height()});
  categoryLabel_->setFrame({kLabelX, (b.height() - fit.height) / 2, fit.width, fit.height});
  // Placed by centre and size: the frame of a turned view is its turned box.
  foldIcon_->setBounds({0, 0, arrow.width, arrow.height});
  // The inset is measured to the unturned picture, so the centre stays put when the category
  // folds: with width 375 and an arrow 10 wide it is at x 356 in both states.
  foldIcon_->setCenter({b.width() - kArrowRightInset - arrow.width / 2, b.height() / 2});
  const double t = seperatorHeight();
  const double lineWidth = std::max(0.0, b.width() - kLabelX);
  topSeperator().setFrame({kLabelX, 0, lineWidth, t});
  bottomSeperator().setFrame({kLabelX, b.height() - t, lineWidth, t});
}

}  // namespace tolvan
