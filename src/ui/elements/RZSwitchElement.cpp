/*
 * Keeps an on/off value in the row and mirrors it in a switch control set as the accessory view.
 * isOn_ is the value that counts: a new control is set from it, and a change in the control is
 * written back to it before anyone is told. The control reaches the row through a weak reference,
 * so the two do not keep each other alive.
 */
#include "ui/elements/RZSwitchElement.h"

#include "platform/foundation/WeakSelf.h"

#include "platform/ui/Switch.h"
#include "ui/theme/KWThemedSwitch.h"
#include "util/KWLog.h"

namespace tolvan {

RZSwitchElement::RZSwitchElement(std::optional<std::string> title, std::optional<std::string> subTitle,
                                 KWElementIcon image)
    : KWLabelElement(std::move(title), std::move(subTitle), std::move(image)) {}

std::shared_ptr<RZSwitchElement> RZSwitchElement::create(std::optional<std::string> title,
                                                         std::optional<std::string> subTitle,
                                                         KWElementIcon image) {
  auto e = std::make_shared<RZSwitchElement>(std::move(title), std::move(subTitle), std::move(image));
  // The switch is added after make_shared because its handler needs a weak reference to the row,
  // which a constructor cannot yet give.
  e->addSwitch();
  return e;
}

std::shared_ptr<RZSwitchElement> RZSwitchElement::create(std::optional<std::string> title,
                                                         KWElementIcon image, bool switchOn) {
  auto e = create(std::move(title), std::nullopt, std::move(image));
  e->setIsOn(switchOn);
  if (!dynamic_cast<platform::ui::Switch*>(e->cellAccessoryView().get())) e->addSwitch();
  return e;
}

void RZSwitchElement::addSwitch() {
  // The phone's switch has its own size whatever frame it is given.
  auto control =
      KWThemedSwitch::create({0, 0, platform::ui::Switch::kSize.width, platform::ui::Switch::kSize.height});
  control->setOn(isOn_);
  auto weak = platform::weakSelf(this);
  control->addTarget(weak, platform::ui::ControlEventValueChanged, [weak](platform::ui::Control& c) {
    if (auto self = weak.lock()) self->didChangeSwitchValue(c);
  });
  setCellAccessoryView(control);
}

void RZSwitchElement::setIsOn(bool on) {
  isOn_ = on;
  if (auto* control = dynamic_cast<platform::ui::Switch*>(cellAccessoryView().get()))
    control->setOn(on, false);
}

void RZSwitchElement::setDisabledText(std::optional<std::string> text) {
  // isOn_ is untouched here, so a switch that comes back shows the value it had before the text.
  disabledText_ = text;
  setSubTitle(text);
  if (disabledText_) {
    setCellAccessoryView(nullptr);
  } else if (!cellAccessoryView()) {
    addSwitch();
  }
}

void RZSwitchElement::didChangeSwitchValue(platform::ui::Control& control) {
  auto* sw = dynamic_cast<platform::ui::Switch*>(&control);
  // Equal values end here, so a control that reports without a change, or after setIsOn, tells
  // nobody.
  if (!sw || sw->isOn() == isOn_) return;
  setIsOn(sw->isOn());
  KWLog::KWLogInfoSelf(KWLogSource::instance(className(), this), "didChangeSwitchValue:", KWLogLevelInfo,
                       "did change switch! to : %@", isOn_ ? 1 : 0);
  // A handler may drop the last outside reference to this row; this one holds it until the method
  // returns.
  auto keep = shared_from_this();
  if (sendAccessoryAction()) return;
  // Runs when no accessory action was sent. The block is copied first, so a handler may replace
  // onSwitch_ while it runs.
  if (auto block = onSwitch_) block(*this);
}

}  // namespace tolvan
