/*
 * Draws a small marker that is either a count in a coloured pill or an image, picked once at
 * construction. Both subviews are built whatever the type, and the type decides which one is
 * shown; a setter meant for the other type returns without storing anything. A new count goes
 * through setBadgeCount to setBadgeText, which asks for a new intrinsic size and a layout pass,
 * where layoutSubviews fits the child and rounds the corners.
 */
#include "ui/views/KWCustomBadge.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/theme/KWTheme.h"
#include "util/ui/TextMeasuring.h"

namespace tolvan {

namespace {
constexpr double kPillHeight = 20;
constexpr double kTextInset = 6;
}  // namespace

KWCustomBadge::KWCustomBadge(const platform::ui::Rect& frame, int64_t type)
    : View(frame), textColor_(platform::ui::Color::whiteColor()) {
  setCenter({0, 0});
  textLabel_ = std::make_shared<platform::ui::Label>(frame);
  textLabel_->setFont(KWTheme::fontOfSize(14));
  textLabel_->setTextColor(textColor_);
  textLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  textLabel_->setHidden(true);
  image_ = platform::ui::ImageAssets::shared().named("red_indicator_user_icon");
  imageView_ = std::make_shared<platform::ui::ImageView>(image_);
  imageView_->setHidden(true);
  addSubview(textLabel_);
  addSubview(imageView_);
  // Has to come after both subviews exist, because setType dereferences them.
  setType(type);
  setClipsToBounds(true);
}

std::shared_ptr<KWCustomBadge> KWCustomBadge::create(const platform::ui::Rect& frame, int64_t type) {
  return std::make_shared<KWCustomBadge>(frame, type);
}

// A type other than the two known ones takes neither branch, so both subviews keep the hidden
// state the constructor gave them.
void KWCustomBadge::setType(int64_t type) {
  type_ = type;
  if (type == kTypeImage) {
    textLabel_->setHidden(true);
    imageView_->setHidden(false);
  } else if (type == kTypeCount) {
    imageView_->setHidden(true);
    textLabel_->setHidden(false);
  }
  setNeedsLayout();
}

void KWCustomBadge::setBadgeCount(uint64_t count) {
  badgeCount_ = count;
  // Visibility follows the count for an image badge too, although its count is not drawn anywhere.
  setHidden(count == 0);
  if (type_ == kTypeCount) setBadgeText(std::to_string(count));
}

void KWCustomBadge::setBadgeText(const std::string& text) {
  if (type_ != kTypeCount) return;
  badgeText_ = text;
  textLabel_->setText(text);
  invalidateIntrinsicContentSize();
  setNeedsLayout();
}

void KWCustomBadge::setBadgeColor(const platform::ui::Color& color) {
  if (type_ != kTypeCount) return;
  badgeColor_ = color;
  setBackgroundColor(color);
  setNeedsLayout();
}

void KWCustomBadge::setTextColor(const platform::ui::Color& color) {
  if (type_ != kTypeCount) return;
  textColor_ = color;
  textLabel_->setTextColor(color);
}

void KWCustomBadge::setImage(std::shared_ptr<platform::ui::Image> image) {
  if (type_ != kTypeImage) return;
  image_ = std::move(image);
  imageView_->setImage(image_);
  setNeedsLayout();
}

void KWCustomBadge::resetBackgroundColors() {
  if (type_ != kTypeCount) return;
  // The stored colour wins; red is used just while setBadgeColor has not taken effect.
  setBackgroundColor(badgeColor_.value_or(platform::ui::Color::red()));
}

platform::ui::Size KWCustomBadge::desiredSize() const {
  if (type_ == kTypeImage) return {10, 10};
  if (type_ != kTypeCount) return {0, 0};
  // The huge width keeps the text from wrapping, so this is its one-line width. "1234" measured 30
  // wide gives 30 + 10 + 4 = 44.
  const auto text = rectSizeWithFont(badgeText_, textLabel_->font(), {1e9, kPillHeight});
  // One point per character, not per UTF-8 byte.
  const auto chars = std::count_if(badgeText_.begin(), badgeText_.end(),
                                   [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  return {text.width + 10 + static_cast<double>(chars), kPillHeight};
}

platform::ui::Size KWCustomBadge::intrinsicContentSize() const {
  if (type_ != kTypeCount) return View::intrinsicContentSize();
  // Never narrower than high, so a short count becomes a circle: a digit 8 wide asks for 8 + 10 +
  // 1 = 19 and gets 20.
  return {std::max(kPillHeight, desiredSize().width), kPillHeight};
}

void KWCustomBadge::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  if (type_ == kTypeImage) imageView_->setFrame(b);
  if (type_ == kTypeCount) {
    // A badge 40 wide leaves 40 - 12 = 28 for the text; below 12 the width stops at 0 instead of
    // going negative.
    textLabel_->setFrame({kTextInset, 0, std::max(0.0, b.width() - 2 * kTextInset), b.height()});
  }
  layer()->setCornerRadius(b.height() / 2);
}

}  // namespace tolvan
