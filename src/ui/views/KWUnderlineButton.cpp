#include "ui/views/KWUnderlineButton.h"

#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace tolvan {

using platform::ui::anchors;
using platform::ui::Color;
using platform::ui::ConstraintMaker;

namespace {
Color underlineButtonHex(std::string_view text) {
  return Color::fromHex(text).value_or(Color::black());
}
}  // namespace

KWUnderlineButton::KWUnderlineButton(const platform::ui::Rect& frame) : Control(frame) {
  underline_ = std::make_shared<platform::ui::View>();
  underline_->setBackgroundColor(underlineButtonHex("#E72F2F"));
  addSubview(underline_);
  textLabel_ = std::make_shared<platform::ui::Label>();
  addSubview(textLabel_);
  disclosureButton_ = std::make_shared<platform::ui::ImageView>(
      platform::ui::ImageAssets::shared().named("symbol_rightArrowSmall"));
  disclosureButton_->setContentHuggingPriority(750, platform::ui::LayoutAxis::Horizontal);
  addSubview(disclosureButton_);
  setEnabled(true);
  updateTextColor();
  // Made once here so the layout engine knows the view; later passes remake them.
  updateViewConstraints();
}

void KWUnderlineButton::setText(std::string text) {
  text_ = std::move(text);
  textLabel_->setText(text_);
  invalidateIntrinsicContentSize();
}

void KWUnderlineButton::setContentInsets(const platform::ui::EdgeInsets& insets) {
  contentInsets_ = insets;
  setNeedsUpdateConstraints();
}

platform::ui::Size KWUnderlineButton::intrinsicContentSize() const {
  return textLabel_->intrinsicContentSize();
}

void KWUnderlineButton::stateDidChange() {
  Control::stateDidChange();
  updateTextColor();
}

void KWUnderlineButton::updateTextColor() {
  textLabel_->setTextColor(!isEnabled() || isHighlighted() ? underlineButtonHex("#CECECE")
                                                           : underlineButtonHex("#F45D5C"));
}

void KWUnderlineButton::updateViewConstraints() {
  underline_->remakeConstraints([&](ConstraintMaker& make) {
    make.leading().trailing().bottom().equalTo(this);
    make.height().equalTo(1.0);
  });
  textLabel_->remakeConstraints([&](ConstraintMaker& make) {
    make.leading().equalTo(anchors(this).leading()).offset(contentInsets_.left);
    make.trailing().equalTo(anchors(disclosureButton_).leading()).offset(-kArrowGap);
    make.centerY().equalTo(anchors(this).centerY());
  });
  disclosureButton_->remakeConstraints([&](ConstraintMaker& make) {
    make.centerY().equalTo(anchors(this).centerY());
    make.trailing().equalTo(anchors(this).trailing()).offset(-contentInsets_.right);
  });
  Control::updateViewConstraints();
}

}  // namespace tolvan
