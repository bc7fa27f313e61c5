/*
 * Adds a selection mark to the contact row and shortens the name to make room for it. The element
 * holds the user and two flags and passes them to the cell whenever the table asks for the row. In
 * the cell, each change of a flag or of the theme goes through `showState`, the one place that
 * picks the mark's image. The layout then reads that image's size to place the mark and to limit
 * the name.
 */
#include "contacts/screens/KWContactSelectElement.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "store/KWUserVM.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeContact.h"
#include "ui/theme/KWThemeManager.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

using platform::ui::ImageRenderingMode;

KWContactSelectElementCell::KWContactSelectElementCell(platform::ui::TableViewCellStyle style,
                                                       const std::string& reuseIdentifier)
    : KWContactElementBaseCell(style, reuseIdentifier) {
  selectionRadio_ = std::make_shared<platform::ui::ImageView>();
  selectionRadio_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  selectionRadio_->setAccessibilityLabel(formatPhrase("%@.selectionRadio", {className()}));
  contentView().addSubview(selectionRadio_);
  // Needs the mark to exist already, as it tints it and gives it its first image, the unchecked
  // one.
  KWContactSelectElementCell::configureTheme();
}

void KWContactSelectElementCell::setAlwaysChecked(bool v) {
  alwaysChecked_ = v;
  showState();
}

void KWContactSelectElementCell::setChecked(bool v) {
  checked_ = v;
  showState();
  setNeedsLayout();
}

void KWContactSelectElementCell::showState() {
  auto& assets = platform::ui::ImageAssets::shared();
  std::shared_ptr<platform::ui::Image> image;
  // Being always checked outranks the ordinary flag, so such a row looks the same whatever
  // `checked_` holds.
  if (alwaysChecked_) {
    image = kwAppThemeOf(this)->contact()->imgAlwaysSelected();
  } else if (checked_) {
    image = assets.named("chat_nav_checkbox_p");
  } else if (auto plain = assets.named("chat_nav_checkbox_n")) {
    // Only the unchecked box is turned into a template here, so that it takes the tint from
    // `configureTheme`; the checked image is used as loaded.
    image = plain->withRenderingMode(ImageRenderingMode::AlwaysTemplate);
  }
  selectionRadio_->setImage(image);
}

void KWContactSelectElementCell::configureTheme() {
  KWContactElementBaseCell::configureTheme();
  if (!selectionRadio_) return;
  selectionRadio_->setTintColor(kwAppThemeOf(this)->contact()->colorSelectIconTint());
  // The always-selected image comes from the theme too, so a new tint alone would leave the old
  // picture in place.
  showState();
}

void KWContactSelectElementCell::layoutSubviews() {
  // The base class has to place the name first, because the code below only cuts that frame.
  KWContactElementBaseCell::layoutSubviews();
  const auto b = bounds();
  const auto size = selectionRadio_->image() ? selectionRadio_->image()->size() : platform::ui::Size{};
  selectionRadio_->setFrame(
      {b.width() - kMarkRightInset - size.width, (b.height() - size.height) / 2, size.width, size.height});
  auto& name = nameLabel();
  auto frame = name.frame();
  // The name is never widened, only ended where the mark begins: from x 69.5 with the mark at 330
  // it gets at most 260.5 points. A mark left of the name's start gives zero and not a negative
  // width.
  frame.size.width = std::max(0.0, std::min(frame.width(), selectionRadio_->frame().x() - frame.x()));
  name.setFrame(frame);
}

std::shared_ptr<KWContactSelectElement> KWContactSelectElement::create(std::shared_ptr<KWUserVM> user) {
  auto e = std::make_shared<KWContactSelectElement>();
  e->setUser(std::move(user));
  return e;
}

std::shared_ptr<RZElementCell> KWContactSelectElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWContactSelectElementCell>(platform::ui::TableViewCellStyle::Value1,
                                                         reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWContactSelectElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  if (auto* row = dynamic_cast<KWContactSelectElementCell*>(cell.get())) {
    row->setUser(user());
    row->setAlwaysChecked(alwaysChecked_);
    // An always-checked row leaves the cell's ordinary flag as the former row set it. That flag is
    // not shown meanwhile, and the next ordinary row to use the cell overwrites it.
    if (!alwaysChecked_) row->setChecked(checked_);
  }
  return cell;
}

double KWContactSelectElement::requiredHeightForWidth(double) {
  return KWTheme::contactsHeight();
}

bool KWContactSelectElement::isActive() const {
  // A row without a user counts as inactive.
  return user() && user()->isOnline();
}

}  // namespace tolvan
