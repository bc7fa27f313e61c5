/*
 * Adds a switch to the label row and turns its value-changed events into the row's accessory
 * action, with isOn_ as the state between the two.
 */
#include "chat/screens/settings/KWProfileSwitchElement.h"

#include "platform/foundation/WeakSelf.h"

#include "platform/ui/Control.h"
#include "platform/ui/Switch.h"
#include "ui/elements/RZElementCell.h"
#include "ui/theme/KWThemedSwitch.h"

namespace tolvan {

std::shared_ptr<platform::ui::TableViewCell> KWProfileSwitchElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = KWProfileLabelElement::cellForTableView(tableView);
  // The phone's switch has its own size whatever frame it is given.
  auto toggle =
      KWThemedSwitch::create({0, 0, platform::ui::Switch::kSize.width, platform::ui::Switch::kSize.height});
  // Set before the target is added, so the starting value can't come back as a user's flip.
  toggle->setOn(isOn_);
  auto weak = platform::weakSelf(this);
  toggle->addTarget(weak, platform::ui::ControlEventValueChanged, [weak](platform::ui::Control& control) {
    if (auto self = weak.lock()) self->didChangeSwitchValue(control);
  });
  if (auto* own = dynamic_cast<RZElementCell*>(cell.get())) own->setAccessoryView(toggle);
  return cell;
}

void KWProfileSwitchElement::didChangeSwitchValue(platform::ui::Control& control) {
  auto* toggle = dynamic_cast<platform::ui::Switch*>(&control);
  // An event that brings no new state ends here, so the target isn't called twice for one flip.
  if (!toggle || toggle->isOn() == isOn_) return;
  // Stored before the action is sent, because the receiver reads isOn() to learn the new state.
  isOn_ = toggle->isOn();
  sendAccessoryAction();
}

}  // namespace tolvan
