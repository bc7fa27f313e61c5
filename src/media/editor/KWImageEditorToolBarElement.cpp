/*
 * Sizes, builds and fills the cell for one tool. create() makes the button and divider, registers
 * the cell for theme changes and applies the current theme; setElement later supplies the icon and
 * identifier. The button is wired once to the cell, and each tap is forwarded to whichever element
 * the cell holds at that moment, so refilling a cell needs no new target.
 */
#include "media/editor/KWImageEditorToolBarElement.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAssetEdit.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;

std::shared_ptr<platform::ui::CollectionViewCell> KWImageEditorToolBarElement::makeCell() const {
  return KWImageEditorToolBarElementCell::create();
}

platform::ui::Size KWImageEditorToolBarElement::cellSizeWithCollectionViewSize(
    platform::ui::Size size, platform::ui::CollectionViewLayout&) {
  return {size.width / 2, size.height};
}

// setUp comes first because configureTheme colours the views it creates. No element is needed yet.
std::shared_ptr<KWImageEditorToolBarElementCell> KWImageEditorToolBarElementCell::create() {
  auto cell = std::make_shared<KWImageEditorToolBarElementCell>();
  cell->setUp();
  kwRegisterThemeable(cell.get(), cell);
  cell->configureTheme();
  return cell;
}

void KWImageEditorToolBarElementCell::setUp() {
  contentView().setBackgroundColor(platform::ui::Color::clear());
  button_ = platform::ui::Button::make();
  // The cell owns the button, so the handler must not own the cell in return.
  auto weak = platform::weakSelf(this);
  button_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->didTapButton();
  });
  contentView().addSubview(button_);
  divider_ = std::make_shared<platform::ui::View>();
  contentView().addSubview(divider_);
}

void KWImageEditorToolBarElementCell::layoutSubviews() {
  CollectionViewCell::layoutSubviews();
  const auto b = bounds();
  contentView().setFrame(b);
  button_->setFrame(Rect{0, 0, b.width(), b.height()});
  const double pixel = KWTheme::pixel();
  // Starts one point inside the right edge and keeps 11 points free above and below: a cell 50
  // high gets a line of 28. Below a height of 22 the line has no height instead of a negative one.
  divider_->setFrame(Rect{b.width() - 1, 11, pixel, std::max(0.0, b.height() - 22)});
}

void KWImageEditorToolBarElementCell::configureTheme() {
  const auto& edit = kwAppThemeOf(this)->assetEdit();
  divider_->setBackgroundColor(edit->colorBottomBarDivider());
  button_->setTintColor(edit->colorIconTint());
}

void KWImageEditorToolBarElementCell::setElement(const std::shared_ptr<KWCollElement>& element) {
  element_ = std::dynamic_pointer_cast<KWImageEditorToolBarElement>(element);
  // With null or another element type the button keeps its last icon, but taps do nothing because
  // element_ is now null.
  if (!element_) return;
  button_->setImage(element_->image, platform::ui::ControlStateNormal);
  button_->setImage(element_->pressImage, platform::ui::ControlStateHighlighted);
  // Ends in the numeric edit type, for example "KWImageEditorToolBar.1" for crop, so renumbering
  // the enum changes the identifiers.
  button_->setAccessibilityIdentifier("KWImageEditorToolBar." + std::to_string(element_->type));
  divider_->setHidden(element_->hideDivider);
}

void KWImageEditorToolBarElementCell::didTapButton() {
  if (element_ && element_->onButtonTap) element_->onButtonTap(*element_);
}

}  // namespace tolvan
