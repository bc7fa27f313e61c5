/*
 * Pairs an icon button with a title inside a control and funnels taps on either the control or the
 * icon into one handler. Construction and wiring are separate steps: the constructor builds the
 * views, and create() then adds the tap actions, which need a weak pointer to the finished object.
 */
#include "sharing/screens/KWShareButton.h"

#include "platform/ui/Button.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"

namespace tolvan {

using platform::ui::anchors;
using platform::ui::ConstraintMaker;

std::shared_ptr<KWShareButton> KWShareButton::create(KWShareItemPlatform platform, std::string title,
                                                     std::shared_ptr<platform::ui::Image> icon,
                                                     TapHandler onTap) {
  auto button = std::make_shared<KWShareButton>(
      ConstructionKey(), KWShareButtonModel{platform, std::move(title), std::move(icon)}, std::move(onTap));
  std::weak_ptr<KWShareButton> weak = button;
  auto tap = [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->didTap();
  };
  // The icon is a control of its own and takes the touches that land on it, so the same handler is
  // attached to both; with only the first, taps on the icon would be lost.
  button->selfTap_ = button->addAction(platform::ui::ControlEventTouchUpInside, tap);
  button->iconTap_ = button->platformIcon_->addAction(platform::ui::ControlEventTouchUpInside, tap);
  return button;
}

KWShareButton::KWShareButton(ConstructionKey, KWShareButtonModel model, TapHandler onTap)
    : model_(std::move(model)),
      onTap_(std::move(onTap)),
      platformLabel_(std::make_shared<platform::ui::Label>()),
      platformIcon_(std::make_shared<platform::ui::Button>()) {
  platformLabel_->setFont(KWTheme::fontOfSize(12));
  platformLabel_->setTextColor(kwAppThemeOf(this)->popover()->primaryLighterTextColor());
  platformLabel_->setText(model_.title);
  platformLabel_->setNumberOfLines(1);
  // Taps on the title are the button's own.
  platformLabel_->setUserInteractionEnabled(false);
  // The icon fills the 55-point square, whatever its own size.
  platformIcon_->setBackgroundImage(model_.icon, platform::ui::ControlStateNormal);
  addSubview(platformIcon_);
  addSubview(platformLabel_);
  View* self = this;
  // The button's height comes from its content: 1 + 55 + 9 plus the title's line, so 80 for a
  // 15-point line. The side limits keep it at least as wide as the wider of icon and title.
  platformIcon_->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(anchors(self).top()).offset(1);
    make.width().equalTo(kIconSide);
    make.height().equalTo(kIconSide);
    make.centerX().equalTo(self);
    make.leading().greaterThanOrEqualTo(anchors(self).leading());
    make.trailing().lessThanOrEqualTo(anchors(self).trailing());
  });
  platformLabel_->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(anchors(platformIcon_).bottom()).offset(9);
    make.centerX().equalTo(self);
    make.leading().greaterThanOrEqualTo(anchors(self).leading());
    make.trailing().lessThanOrEqualTo(anchors(self).trailing());
    make.bottom().equalTo(anchors(self).bottom());
  });
}

void KWShareButton::didTap() {
  // An empty handler is allowed, and the tap then does nothing.
  if (onTap_) onTap_(model_.platform);
}

}  // namespace tolvan
