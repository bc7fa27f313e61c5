#include "platform/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace platform::ui {

namespace {

constexpr double kSystemTitleFontSize = 15;
constexpr double kSystemHighlightedAlpha = 0.2;

Rect placeWithInsets(Rect r, const EdgeInsets& in, ControlContentHorizontalAlignment h,
                     ControlContentVerticalAlignment v) {
  switch (h) {
    case ControlContentHorizontalAlignment::Left:
      r.origin.x += in.left;
      break;
    case ControlContentHorizontalAlignment::Right:
      r.origin.x -= in.right;
      break;
    case ControlContentHorizontalAlignment::Center:
      r.origin.x += (in.left - in.right) / 2;
      break;
    case ControlContentHorizontalAlignment::Fill:
      r.origin.x += in.left;
      r.size.width = std::max(0.0, r.width() - in.left - in.right);
      break;
  }
  switch (v) {
    case ControlContentVerticalAlignment::Top:
      r.origin.y += in.top;
      break;
    case ControlContentVerticalAlignment::Bottom:
      r.origin.y -= in.bottom;
      break;
    case ControlContentVerticalAlignment::Center:
      r.origin.y += (in.top - in.bottom) / 2;
      break;
    case ControlContentVerticalAlignment::Fill:
      r.origin.y += in.top;
      r.size.height = std::max(0.0, r.height() - in.top - in.bottom);
      break;
  }
  return r;
}

}  // namespace

Button::Button(ButtonType type) : type_(type) {
  backgroundView_ = std::make_shared<ImageView>();
  imageView_ = std::make_shared<ImageView>();
  imageView_->setContentMode(ContentMode::Center);
  titleLabel_ = std::make_shared<Label>();
  titleLabel_->setFont(Font::systemFont(kSystemTitleFontSize));
  titleLabel_->setLineBreakMode(LineBreakMode::TruncateMiddle);
  titleLabel_->setTextAlignment(TextAlignment::Center);
  addSubview(backgroundView_);
  addSubview(imageView_);
  addSubview(titleLabel_);
  updateParts();
}

std::shared_ptr<Button> Button::make(ButtonType type) {
  return std::make_shared<Button>(type);
}

Button::~Button() = default;

template <class T>
T Button::lookup(uint32_t state, T StateValues::*field) const {
  for (uint32_t s : {state, state & ControlStateSelected, uint32_t(ControlStateNormal)}) {
    auto it = states_.find(s);
    if (it != states_.end() && it->second.*field) return it->second.*field;
  }
  return T{};
}

void Button::setTitle(std::optional<std::string> title, uint32_t state) {
  states_[state].title = std::move(title);
  updateParts();
}

std::optional<std::string> Button::title(uint32_t state) const {
  return lookup(state, &StateValues::title);
}

void Button::setAttributedTitle(std::optional<AttributedString> title, uint32_t state) {
  states_[state].attributedTitle = std::move(title);
  updateParts();
}

std::optional<AttributedString> Button::attributedTitle(uint32_t state) const {
  return lookup(state, &StateValues::attributedTitle);
}

void Button::setTitleColor(std::optional<Color> color, uint32_t state) {
  states_[state].titleColor = color;
  updateParts();
}

Color Button::titleColor(uint32_t state) const {
  if (auto c = lookup(state, &StateValues::titleColor)) return *c;
  if (type_ == ButtonType::Custom) return Color::whiteColor();
  if (state & ControlStateDisabled) return Color::gray();
  Color tint = tintColor();
  if (state & ControlStateHighlighted) tint.a *= kSystemHighlightedAlpha;
  return tint;
}

void Button::setImage(std::shared_ptr<Image> image, uint32_t state) {
  states_[state].image = std::move(image);
  updateParts();
}

std::shared_ptr<Image> Button::image(uint32_t state) const {
  return lookup(state, &StateValues::image);
}

void Button::setBackgroundImage(std::shared_ptr<Image> image, uint32_t state) {
  states_[state].backgroundImage = std::move(image);
  updateParts();
}

std::shared_ptr<Image> Button::backgroundImage(uint32_t state) const {
  return lookup(state, &StateValues::backgroundImage);
}

void Button::setContentEdgeInsets(const EdgeInsets& insets) {
  contentInsets_ = insets;
  invalidateIntrinsicContentSize();
  setNeedsLayout();
}

void Button::setImageEdgeInsets(const EdgeInsets& insets) {
  imageInsets_ = insets;
  setNeedsLayout();
}

void Button::setTitleEdgeInsets(const EdgeInsets& insets) {
  titleInsets_ = insets;
  setNeedsLayout();
}

void Button::stateDidChange() {
  updateParts();
}

void Button::tintColorDidChange() {
  updateParts();
}

void Button::updateParts() {
  uint32_t s = state();
  if (auto attributed = attributedTitle(s)) {
    titleLabel_->setAttributedText(std::move(attributed));
  } else if (auto t = title(s)) {
    titleLabel_->setTextColor(titleColor(s));
    titleLabel_->setText(*t);
  } else {
    titleLabel_->setAttributedText(std::nullopt);
  }
  titleLabel_->setHidden(!titleLabel_->attributedText() || titleLabel_->attributedText()->empty());
  imageView_->setImage(currentImage());
  imageView_->setHidden(!imageView_->image());
  // A custom button without its own highlighted image darkens the normal one.
  imageView_->setAlpha((s & ControlStateHighlighted) && adjustsImageWhenHighlighted_ &&
                               !states_.count(ControlStateHighlighted)
                           ? 0.7
                           : 1.0);
  backgroundView_->setImage(currentBackgroundImage());
  backgroundView_->setHidden(!backgroundView_->image());
  invalidateIntrinsicContentSize();
  setNeedsLayout();
}

Size Button::titleSize() const {
  if (titleLabel_->isHidden()) return {0, 0};
  return titleLabel_->sizeThatFits({0, 0});
}

Size Button::imageSize() const {
  auto image = currentImage();
  return image ? image->size() : Size{0, 0};
}

Size Button::sizeThatFits(Size) const {
  Size i = imageSize(), t = titleSize();
  Size content{i.width + t.width, std::max(i.height, t.height)};
  if (auto bg = currentBackgroundImage(); bg && i.width == 0 && t.width == 0) content = bg->size();
  return {content.width + contentInsets_.left + contentInsets_.right,
          content.height + contentInsets_.top + contentInsets_.bottom};
}

Size Button::intrinsicContentSize() const {
  return sizeThatFits({0, 0});
}

Rect Button::backgroundRectForBounds(const Rect& bounds) const {
  return bounds;
}

Rect Button::contentRectForBounds(const Rect& bounds) const {
  return bounds.inset(contentInsets_);
}

void Button::placeContent(const Rect& content, Rect& image, Rect& title) const {
  Size i = imageSize();
  Size t = titleSize();
  t.width = std::min(t.width, std::max(0.0, content.width() - i.width));
  double total = i.width + t.width;
  double x = content.x();
  switch (contentHorizontalAlignment()) {
    case ControlContentHorizontalAlignment::Center:
      x += (content.width() - total) / 2;
      break;
    case ControlContentHorizontalAlignment::Right:
      x = content.maxX() - total;
      break;
    default:
      break;
  }
  auto y = [&](double h) {
    switch (contentVerticalAlignment()) {
      case ControlContentVerticalAlignment::Top:
        return content.y();
      case ControlContentVerticalAlignment::Bottom:
        return content.maxY() - h;
      case ControlContentVerticalAlignment::Fill:
        return content.y();
      case ControlContentVerticalAlignment::Center:
        break;
    }
    return content.y() + (content.height() - h) / 2;
  };
  bool fillV = contentVerticalAlignment() == ControlContentVerticalAlignment::Fill;
  image = Rect(x, y(i.height), i.width, fillV ? content.height() : i.height);
  title = Rect(x + i.width, y(t.height), t.width, fillV ? content.height() : t.height);
  if (contentHorizontalAlignment() == ControlContentHorizontalAlignment::Fill) {
    title.size.width = std::max(0.0, content.maxX() - title.x());
  }
}

Rect Button::titleRectForContentRect(const Rect& content) const {
  Rect image, title;
  placeContent(content, image, title);
  return placeWithInsets(title, titleInsets_, contentHorizontalAlignment(), contentVerticalAlignment());
}

Rect Button::imageRectForContentRect(const Rect& content) const {
  Rect image, title;
  placeContent(content, image, title);
  return placeWithInsets(image, imageInsets_, contentHorizontalAlignment(), contentVerticalAlignment());
}

void Button::layoutSubviews() {
  Control::layoutSubviews();
  Rect content = contentRectForBounds(bounds());
  backgroundView_->setFrame(backgroundRectForBounds(bounds()));
  imageView_->setFrame(imageRectForContentRect(content));
  titleLabel_->setFrame(titleRectForContentRect(content));
}

std::string Button::textForLookup() const {
  if (auto attributed = attributedTitle(state())) return attributed->string();
  return currentTitle().value_or("");
}

}  // namespace platform::ui
