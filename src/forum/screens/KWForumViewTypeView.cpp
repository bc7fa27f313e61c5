/*
 * Draws one tab title in a thin rounded frame and passes taps on to a delegate. A tap does not
 * recolour the chip: the delegate decides, and updateSelectedState then stores and paints the new
 * state. Theme changes replace the normal colours and repaint through the same method, so the
 * selection survives them.
 */
#include "forum/screens/KWForumViewTypeView.h"

#include <algorithm>

#include "forum/screens/KWForumViewType.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeForum.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::Size;

// Fixed in code, so the selected colour is the same in each theme.
platform::ui::Color KWForumViewTypeView::colorSelected() {
  return *platform::ui::Color::fromHex("#eb3737");
}

std::shared_ptr<KWForumViewTypeView> KWForumViewTypeView::create(
    std::shared_ptr<const KWForumViewType> viewType, std::weak_ptr<KWForumViewTypeViewDelegate> delegate) {
  auto chip = std::make_shared<KWForumViewTypeView>(std::move(viewType), std::move(delegate));
  // The chip owns the recognizer and the recognizer owns this action, so a strong pointer here
  // would form a cycle and the chip would never be freed.
  std::weak_ptr<KWForumViewTypeView> weak = chip;
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->tappedSelf();
  });
  chip->addGestureRecognizer(tap);
  kwRegisterThemeable(chip.get(), chip);
  // The constructor only stores fallback colours; this first call paints text, border and
  // background.
  chip->configureTheme();
  return chip;
}

KWForumViewTypeView::KWForumViewTypeView(std::shared_ptr<const KWForumViewType> viewType,
                                         std::weak_ptr<KWForumViewTypeViewDelegate> delegate)
    : viewType_(std::move(viewType)),
      delegate_(std::move(delegate)),
      colorNormal_(platform::ui::Color::white(0.5)),
      colorBorderNormal_(platform::ui::Color::white(0.5)) {
  layer()->setCornerRadius(kCornerRadius);
  layer()->setBorderWidth(KWTheme::pixel());
  setClipsToBounds(true);
  lblViewType_ = std::make_shared<platform::ui::Label>();
  lblViewType_->setFont(KWTheme::fontOfSize(12));
  // The title is read once, at construction. Without a view type it is empty and no accessibility
  // identifier is set.
  lblViewType_->setText(viewType_ ? viewType_->text(*kwLanguageOf(this)).value_or("") : "");
  addSubview(lblViewType_);
  if (auto key = viewType_ ? viewType_->key() : std::nullopt) setAccessibilityIdentifier(*key);
}

void KWForumViewTypeView::updateSelectedState(bool selected) {
  // Remembered so that configureTheme can repaint the chip in its current state.
  selected_ = selected;
  lblViewType_->setTextColor(selected ? colorSelected() : colorNormal_);
  layer()->setBorderColor(selected ? colorSelected() : colorBorderNormal_);
}

void KWForumViewTypeView::tappedSelf() {
  // The delegate is held weakly; once it is gone, taps do nothing.
  if (auto delegate = delegate_.lock()) delegate->forumViewTypeViewDidTap(*this);
}

void KWForumViewTypeView::configureTheme() {
  auto theme = kwAppThemeOf(this);
  if (!theme) return;
  colorNormal_ = theme->forum()->colorTopBarItemText();
  colorBorderNormal_ = theme->forum()->colorTopBarItemBorder();
  setBackgroundColor(theme->common()->bgColor());
  updateSelectedState(selected_);
}

double KWForumViewTypeView::desiredWidth() const {
  // The huge limit lets the title take its natural width. A title 40 wide gives 40 + 2 * 13 = 66.
  return lblViewType_->sizeThatFits(Size{1e6, 1e6}).width + 2 * kTitleInset;
}

void KWForumViewTypeView::layoutSubviews() {
  KWTouchableOpacity::layoutSubviews();
  const Rect b = bounds();
  // The reverse of desiredWidth: a chip 66 wide leaves the label 40, starting at 13. Below 26 the
  // width is held at 0 instead of going negative.
  lblViewType_->setFrame(Rect{kTitleInset, 0, std::max(0.0, b.width() - 2 * kTitleInset), b.height()});
}

}  // namespace tolvan
