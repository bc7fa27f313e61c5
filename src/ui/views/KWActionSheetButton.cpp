/*
 * Builds a sheet button from an item and the theme in force, and passes its taps to the delegate.
 * Once the title label has a preferred width, the button sizes itself around the wrapped title and
 * lays the label out to match; without one, the base button's behaviour applies.
 */
#include "ui/views/KWActionSheetButton.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"

namespace tolvan {

using platform::ui::ControlStateHighlighted;
using platform::ui::ControlStateNormal;

KWActionSheetButton::KWActionSheetButton() : Button(platform::ui::ButtonType::Custom) {}

// The item must not be null, as its fields are read here. The theme is read once and the button is
// not registered for changes, so it keeps these colours for life.
std::shared_ptr<KWActionSheetButton> KWActionSheetButton::make(
    std::shared_ptr<KWActionSheetItem> item, std::weak_ptr<KWActionSheetButtonDelegate> delegate) {
  auto button = std::make_shared<KWActionSheetButton>();
  auto theme = kwAppThemeOf(button.get());
  const auto& popover = *theme->popover();
  button->setBackgroundImage(KWTheme::imageForColor(popover.bgColor()), ControlStateNormal);
  button->setBackgroundImage(KWTheme::imageForColor(theme->common()->colorBtnHighlighted()),
                             ControlStateHighlighted);
  button->setTitle(item->title, ControlStateNormal);
  button->setTitleColor(item->titleColor, ControlStateNormal);
  button->setContentEdgeInsets({17, 10, 17, 10});
  auto& label = *button->titleLabel();
  // Zero means no limit on the number of lines.
  label.setNumberOfLines(0);
  label.setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
  label.setTextAlignment(platform::ui::TextAlignment::Center);
  if (item->itemType == KWActionSheetItemType::Cancel) {
    label.setFont(platform::ui::Font::boldSystemFont(19));
  } else {
    label.setFont(platform::ui::Font::systemFont(19));
    button->layer()->setBorderWidth(0.5);
    button->layer()->setBorderColor(popover.cellSeparatorColor());
  }
  // Moved only now because the title, colour and type above are still read through the parameter.
  button->item_ = std::move(item);
  button->delegate_ = std::move(delegate);
  // The button owns the subscription, so a strong capture in the handler would make a cycle and
  // keep the button alive.
  std::weak_ptr<KWActionSheetButton> weak = button;
  button->tapAction_ =
      button->addAction(platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
        if (auto self = weak.lock()) self->onButtonTap();
      });
  return button;
}

platform::ui::Size KWActionSheetButton::intrinsicContentSize() const {
  const double width = titleLabel()->preferredMaxLayoutWidth();
  if (width <= 0) return Button::intrinsicContentSize();
  // The huge height leaves only the width as a limit. A title that wraps to 200 x 46 gives 220 x
  // 80 with the insets of 10 at each side and 17 above and below.
  const auto text = titleLabel()->sizeThatFits({width, 1e6});
  const auto insets = contentEdgeInsets();
  return {text.width + insets.left + insets.right, text.height + insets.top + insets.bottom};
}

void KWActionSheetButton::layoutSubviews() {
  Button::layoutSubviews();
  // Has to follow the base layout, which would otherwise place the label again; the wrapped title
  // then gets the whole content area.
  if (titleLabel()->preferredMaxLayoutWidth() > 0) titleLabel()->setFrame(contentRectForBounds(bounds()));
}

void KWActionSheetButton::onButtonTap() {
  // The locked pointer also keeps the delegate alive until the call returns.
  if (auto d = delegate_.lock()) d->didTapActionSheetButton(*this);
}

}  // namespace tolvan
