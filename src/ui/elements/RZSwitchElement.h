#pragma once
// A label row with an on/off switch as its accessory. The switch belongs to
// the row, so it keeps its state while cells are reused; a change by the
// user updates isOn first and then reports synchronously to the accessory
// target (or the onSwitch block). Setting isOn by code reports nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Forward.h"
#include "ui/elements/KWLabelElement.h"

namespace tolvan {

class RZSwitchElement : public KWLabelElement {
 public:
  using SwitchBlock = std::function<void(RZSwitchElement&)>;

  // Made with a switch (off unless isOn is given).
  static std::shared_ptr<RZSwitchElement> create(std::optional<std::string> title,
                                                 std::optional<std::string> subTitle = std::nullopt,
                                                 KWElementIcon image = {});
  static std::shared_ptr<RZSwitchElement> create(std::optional<std::string> title, KWElementIcon image,
                                                 bool switchOn);
  RZSwitchElement(std::optional<std::string> title, std::optional<std::string> subTitle, KWElementIcon image);
  std::string className() const override { return "RZSwitchElement"; }

  void addSwitch();
  bool isOn() const { return isOn_; }
  void setIsOn(bool on);
  const std::optional<std::string>& disabledText() const { return disabledText_; }
  // A text replaces the switch (shown as the subtitle); nullopt brings a switch back.
  void setDisabledText(std::optional<std::string> text);
  const SwitchBlock& onSwitch() const { return onSwitch_; }
  void setOnSwitch(SwitchBlock f) { onSwitch_ = std::move(f); }
  void didChangeSwitchValue(platform::ui::Control& control);

 protected:
  std::shared_ptr<RZElement> newInstance() const override { return create(std::nullopt); }

 private:
  bool isOn_ = false;
  std::optional<std::string> disabledText_;
  SwitchBlock onSwitch_;
};

class RZLabelCheckmarkElement : public KWLabelElement {
 public:
  static std::shared_ptr<RZLabelCheckmarkElement> create(std::optional<std::string> title, bool checked) {
    auto e = std::make_shared<RZLabelCheckmarkElement>(std::move(title));
    e->setIsChecked(checked);
    return e;
  }
  using KWLabelElement::KWLabelElement;
  std::string className() const override { return "RZLabelCheckmarkElement"; }
  bool isChecked() const { return isChecked_; }
  // Shows (type 3) or drops the checkmark at the next configuration.
  void setIsChecked(bool checked) {
    isChecked_ = checked;
    setCellAccessoryType(checked ? 3 : 0);
  }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<RZLabelCheckmarkElement>();
  }

 private:
  bool isChecked_ = false;
};

// A label row whose cells are reused under a class of their own.
class RZButtonElement : public KWLabelElement {
 public:
  using KWLabelElement::KWLabelElement;
  static std::shared_ptr<RZButtonElement> create(std::optional<std::string> title) {
    return std::make_shared<RZButtonElement>(std::move(title));
  }
  std::string className() const override { return "RZButtonElement"; }

 protected:
  std::shared_ptr<RZElement> newInstance() const override { return std::make_shared<RZButtonElement>(); }
};

}  // namespace tolvan
