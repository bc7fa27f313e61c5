#pragma once
// A profile label row with a switch as its accessory, used by the chat option
// screens (mute). The switch is made anew for every configuration from isOn;
// a user's flip that changes the state stores it and calls the row's
// accessory target at once.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Forward.h"
#include "ui/elements/KWProfileLabelElement.h"

namespace tolvan {

class KWProfileSwitchElement : public KWProfileLabelElement {
 public:
  explicit KWProfileSwitchElement(std::optional<std::string> title = std::nullopt)
      : KWProfileLabelElement(std::move(title)) {}
  static std::shared_ptr<KWProfileSwitchElement> create(std::optional<std::string> title) {
    return std::make_shared<KWProfileSwitchElement>(std::move(title));
  }
  std::string className() const override { return "KWProfileSwitchElement"; }

  bool isOn() const { return isOn_; }
  void setIsOn(bool on) { isOn_ = on; }
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  void didChangeSwitchValue(platform::ui::Control& control);

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWProfileSwitchElement>();
  }

 private:
  bool isOn_ = false;
};

}  // namespace tolvan
