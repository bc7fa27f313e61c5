/*
 * Builds the bar's views from the item on top and lays them out in one row. setItems stores the
 * two items and calls rebuild, which takes out the old views and makes new ones; a change to the
 * top item or to the tint runs rebuild again. Rebuilding marks the bar for layout, and
 * layoutSubviews then places the side views from both edges inward and fits the title between
 * them. Button taps go out to an item's action or to the back action.
 */
#include "platform/ui/NavigationBar.h"

#include <algorithm>

#include "platform/foundation/PhraseLookup.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"

namespace platform::ui {

namespace {
constexpr double kSideMargin = 8;
constexpr double kItemSpacing = 8;
const Color kDefaultBarColor = Color::rgba(0xF9 / 255.0, 0xF9 / 255.0, 0xF9 / 255.0);
}  // namespace

NavigationBar::NavigationBar() : titleLabel_(std::make_shared<Label>()) {
  setBackgroundColor(kDefaultBarColor);
  titleLabel_->setFont(titleFont_);
  titleLabel_->setTextAlignment(TextAlignment::Center);
  addSubview(titleLabel_);
  setAutoresizingMask(AutoresizingFlexibleWidth);
}

NavigationBar::~NavigationBar() = default;

std::function<void()> NavigationBar::rebuildHandler() {
  // Items can outlive the bar, and the bar its items: hold neither.
  std::weak_ptr<View> weak = platform::weakSelf(this);
  return [weak] {
    if (auto self = weak.lock()) static_cast<NavigationBar&>(*self).rebuild();
  };
}

// Both items are kept as bare pointers and read again at each rebuild, so they must stay alive
// until other ones, or null, are set here. Only the top item gets a change handler; a change to
// the one below shows at the next rebuild.
void NavigationBar::setItems(NavigationItem* top, NavigationItem* back) {
  top_ = top;
  back_ = back;
  if (top_) top_->setChangeHandler(rebuildHandler());
  rebuild();
}

void NavigationBar::setBarTintColor(std::optional<Color> c) {
  barTint_ = std::move(c);
  setBackgroundColor(barTint_.value_or(kDefaultBarColor));
}

void NavigationBar::setBackgroundImage(std::shared_ptr<Image> image) {
  backgroundImage_ = std::move(image);
  setNeedsDisplay();
}

void NavigationBar::setTitleTextAttributes(const Font& font, const Color& color) {
  titleFont_ = font;
  titleColor_ = color;
  titleLabel_->setFont(font);
  titleLabel_->setTextColor(color);
  setNeedsLayout();
}

void NavigationBar::clearItemViews() {
  for (auto& v : leftViews_) v->removeFromSuperview();
  for (auto& v : rightViews_) v->removeFromSuperview();
  leftViews_.clear();
  rightViews_.clear();
  if (backButton_) backButton_->removeFromSuperview();
  backButton_.reset();
  if (titleView_) titleView_->removeFromSuperview();
  titleView_.reset();
}

// An item with a custom view hands over that same view, and its title, image and style are not
// read. Otherwise a new button is made on each call, which is why rebuild first drops the old
// ones.
std::shared_ptr<View> NavigationBar::viewFor(const std::shared_ptr<BarButtonItem>& item) {
  if (item->customView()) {
    // A control of the item's own (an icon button) is as easy to hit as ours.
    if (auto* control = dynamic_cast<Control*>(item->customView().get()))
      control->setMinimumTouchSize({Control::kMinimumTouchSide, Control::kMinimumTouchSide});
    return item->customView();
  }
  auto button = Button::make(ButtonType::System);
  if (item->image())
    button->setImage(item->image());
  else
    button->setTitle(item->title());
  button->setTitleColor(item->tintColor().value_or(tintColor()));
  // A template picture takes the item's tint too.
  if (item->tintColor()) button->setTintColor(item->tintColor());
  button->setEnabled(item->isEnabled());
  if (item->style() == BarButtonItemStyle::Done) button->titleLabel()->setFont(Font::boldSystemFont(17));
  // The tap handler holds the item weakly, so the button does not keep it alive through the
  // handler, and a tap after the item is gone does nothing.
  std::weak_ptr<BarButtonItem> weak = item;
  button->addTarget(item, ControlEventTouchUpInside, [weak](Control&) {
    if (auto i = weak.lock()) i->performAction();
  });
  button->sizeToFit();
  button->setMinimumTouchSize({Control::kMinimumTouchSide, Control::kMinimumTouchSide});
  item->setChangeHandler(rebuildHandler());
  return button;
}

void NavigationBar::rebuild() {
  clearItemViews();
  if (!top_) {
    titleLabel_->setText("");
    setNeedsLayout();
    return;
  }
  titleLabel_->setText(top_->title());
  if (top_->titleView()) {
    titleView_ = top_->titleView();
    addSubview(titleView_);
  }
  // The label keeps the title text even while a title view stands in for it.
  titleLabel_->setHidden(titleView_ != nullptr);
  for (auto& item : top_->leftBarButtonItems()) {
    leftViews_.push_back(viewFor(item));
    addSubview(leftViews_.back());
  }
  for (auto& item : top_->rightBarButtonItems()) {
    rightViews_.push_back(viewFor(item));
    addSubview(rightViews_.back());
  }
  // Left items take the place of the back button, which also needs a screen below and a top item
  // that does not hide it.
  if (back_ && leftViews_.empty() && !top_->hidesBackButton()) {
    backButton_ = Button::make(ButtonType::System);
    auto custom = back_->backBarButtonItem();
    backButton_->setTitle(custom ? custom->title() : phraseOr("ky_label_back", "Back"));
    if (custom && custom->image()) backButton_->setImage(custom->image());
    backButton_->setTitleColor(tintColor());
    backButton_->setAccessibilityIdentifier("NavigationBarBackButton");
    backButtonAction_ = backButton_->addAction(ControlEventTouchUpInside, [this](Control&) {
      if (backAction_) backAction_();
    });
    backButton_->sizeToFit();
    backButton_->setMinimumTouchSize({Control::kMinimumTouchSide, Control::kMinimumTouchSide});
    addSubview(backButton_);
  }
  setNeedsLayout();
}

void NavigationBar::layoutSubviews() {
  View::layoutSubviews();
  double h = bounds().height();
  double left = kSideMargin;
  auto place = [h](View& v, double x) {
    // A view without a size yet is measured. The height is cut to the bar's and centred, so a 30
    // point view in a 44 point bar gets y = 7. The width goes back to the caller to move its edge
    // along.
    Size s = v.bounds().size;
    if (s.width <= 0 || s.height <= 0) s = v.sizeThatFits({0, h});
    s.height = std::min(s.height, h);
    v.setFrame({x, (h - s.height) / 2, s.width, s.height});
    return s.width;
  };
  if (backButton_) left += place(*backButton_, left) + kItemSpacing;
  for (auto& v : leftViews_) left += place(*v, left) + kItemSpacing;
  double right = bounds().width() - kSideMargin;
  // The first right item ends up outermost. Placing needs a left edge, so the width is taken off
  // first: in a 320 point bar a 50 point item starts at 320 - 8 - 50 = 262, and the next one ends
  // at 254.
  for (auto& v : rightViews_) {
    Size s = v->bounds().size;
    if (s.width <= 0) s = v->sizeThatFits({0, h});
    right -= s.width;
    place(*v, right);
    right -= kItemSpacing;
  }
  // The title is centred in the bar unless the items leave too little room.
  View& title = titleView_ ? *titleView_ : static_cast<View&>(*titleLabel_);
  Size ts = titleView_ ? titleView_->bounds().size : titleLabel_->sizeThatFits({0, h});
  if (titleView_ && (ts.width <= 0 || ts.height <= 0)) ts = titleView_->sizeThatFits({right - left, h});
  double room = std::max(0.0, right - left);
  double w = std::min(ts.width, room);
  double x = (bounds().width() - w) / 2;
  // Moves a centred title only as far as the items force it. In a 320 point bar with left at 116
  // and right at 312, a 180 point title would start at 70 and is moved to 116. The max keeps the
  // bounds in order when no room is left.
  x = std::clamp(x, left, std::max(left, right - w));
  double th = std::min(ts.height > 0 ? ts.height : h, h);
  title.setFrame({x, (h - th) / 2, w, th});
}

void NavigationBar::drawContent(DrawContext& ctx) const {
  if (backgroundImage_) drawImage(ctx.cairo(), *backgroundImage_, bounds());
}

}  // namespace platform::ui
