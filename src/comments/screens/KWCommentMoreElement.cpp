/*
 * Builds the more row's views and passes a tap on them up to the list. The cell reports the tap to
 * its element, and the element reports to its own delegate, which starts the loading. State
 * travels the other way: the element hands its state to the cell when the table asks for one, and
 * the cell then shows either the button or the spinner.
 */
#include "comments/screens/KWCommentMoreElement.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWScale.h"

namespace tolvan {

using platform::ui::Rect;

KWCommentMoreElementCell::KWCommentMoreElementCell(platform::ui::TableViewCellStyle style,
                                                   const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier) {
  topSeparator_ = std::make_shared<platform::ui::View>();
  contentView().addSubview(topSeparator_);
  button_ = platform::ui::Button::make();
  button_->setBackgroundColor(platform::Color::clear());
  button_->setTitle(kwPhraseOf(this, "ky_comments_more"));
  button_->setTitleColor(platform::Color::white(1, 0.5));
  button_->titleLabel()->setFont(KWTheme::fontOfSize(14));
  button_->setAccessibilityIdentifier("KWCommentMoreElementCell.more");
  contentView().addSubview(button_);
  activityView_ = std::make_shared<platform::ui::ActivityIndicatorView>();
  activityView_->setHidesWhenStopped(true);
  contentView().addSubview(activityView_);
  // Touches the button and the spinner, so it has to come after both are made.
  setState(0);
  configureTheme();
}

// Kept out of the constructor because a weak reference to the cell needs a shared_ptr that already
// owns it. The handler holds the cell weakly, since the cell owns the button that the handler is
// attached to.
void KWCommentMoreElementCell::wireActions() {
  std::weak_ptr<KWCommentMoreElementCell> weak = platform::weakSelf(this);
  button_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto cell = weak.lock()) cell->tappedMore();
  });
}

// Hiding the button is what stops taps in state 1. A value other than 0 or 1 is stored but leaves
// both views as they are.
void KWCommentMoreElementCell::setState(uint32_t state) {
  state_ = state;
  if (state == 1) {
    button_->setHidden(true);
    activityView_->startAnimating();
  } else if (state == 0) {
    button_->setHidden(false);
    activityView_->stopAnimating();
  }
}

void KWCommentMoreElementCell::tappedMore() {
  if (auto d = delegate.lock()) d->commentMoreElementCellDidTapMore(*this);
}

void KWCommentMoreElementCell::configureTheme() {
  RZElementCell::configureTheme();
  if (auto theme = kwAppThemeOf(this))
    topSeparator_->setBackgroundColor(theme->common()->cellSeparatorColor());
}

void KWCommentMoreElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const Rect b = contentView().bounds();
  topSeparator_->setFrame(Rect{0, 0, b.width(), KWTheme::pixel()});
  // The button fills the row, so its tap area is the whole row; its clear background lets the
  // separator beneath it show.
  button_->setFrame(b);
  const auto size = activityView_->sizeThatFits({0, 0});
  // Centres the spinner: in a 375 by 45 row, one of 20 by 20 lands at 177.5, 12.5.
  activityView_->setFrame(
      Rect{(b.width() - size.width) / 2, (b.height() - size.height) / 2, size.width, size.height});
}

std::shared_ptr<RZElementCell> KWCommentMoreElement::makeCell(const std::string& reuseIdentifier) const {
  auto cell = RZElementCell::make<KWCommentMoreElementCell>(platform::ui::TableViewCellStyle::Default,
                                                            reuseIdentifier);
  cell->wireActions();
  return cell;
}

std::shared_ptr<platform::ui::TableViewCell> KWCommentMoreElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  if (auto* own = dynamic_cast<KWCommentMoreElementCell*>(cell.get())) {
    // Set on each request, because a reused cell may still carry another element's delegate and
    // state.
    own->delegate = platform::sharedSelf(this);
    own->setState(state);
  }
  return cell;
}

double KWCommentMoreElement::requiredHeightForWidth(double) {
  return KWScale::scaleCGFloatWidth375(45);
}

void KWCommentMoreElement::commentMoreElementCellDidTapMore(KWCommentMoreElementCell&) {
  if (auto d = delegate.lock()) d->commentMoreElementDidTapMore(*this);
}

}  // namespace tolvan
