/*
 * Makes a one-line alert button coloured by the app theme and reports its taps to a delegate.
 * make() sets the look, stores the item and the delegate, and ties a touch-up inside to
 * onButtonTap(), which passes the button itself on. A button built by the constructor alone has
 * none of this.
 */
#include "ui/views/KWAlertButton.h"

#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"

namespace tolvan {

using platform::ui::ControlStateHighlighted;
using platform::ui::ControlStateNormal;

KWAlertButton::KWAlertButton() : Button(platform::ui::ButtonType::Custom) {}

std::shared_ptr<KWAlertButton> KWAlertButton::make(KWAlertButtonItem item,
                                                   std::weak_ptr<KWAlertButtonDelegate> delegate) {
  auto button = std::make_shared<KWAlertButton>();
  auto theme = kwAppThemeOf(button.get());
  const auto& popover = *theme->popover();
  button->setBackgroundImage(KWTheme::imageForColor(popover.bgColor()), ControlStateNormal);
  button->setBackgroundImage(KWTheme::imageForColor(theme->common()->colorBtnHighlighted()),
                             ControlStateHighlighted);
  button->setTitle(item.title, ControlStateNormal);
  button->setTitleColor(popover.primaryTextColor(), ControlStateNormal);
  button->titleLabel()->setFont(KWTheme::fontOfSize(15));
  button->titleLabel()->setNumberOfLines(1);
  button->titleLabel()->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
  button->setContentEdgeInsets({17, 10, 17, 10});
  // Moved only after setTitle() has read item.title; a moved-from string has no dependable
  // content.
  button->item_ = std::move(item);
  button->delegate_ = std::move(delegate);
  // The button holds the action, so a strong capture would make it own itself.
  std::weak_ptr<KWAlertButton> weak = button;
  button->tapAction_ =
      button->addAction(platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
        if (auto self = weak.lock()) self->onButtonTap();
      });
  return button;
}

void KWAlertButton::onButtonTap() {
  // Once the delegate is gone, a tap does nothing.
  if (auto d = delegate_.lock()) d->didTapAlertButton(*this);
}

}  // namespace tolvan
