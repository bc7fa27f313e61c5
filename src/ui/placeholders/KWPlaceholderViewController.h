#pragma once
// A stand-in screen: its title in the bar and its class name in the middle
// of a themed background. Every screen of this folder is one of these.

#include <string>

#include "ui/screens/KWViewController.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

class KWPlaceholderViewController : public KWViewController {
 public:
  KWPlaceholderViewController(std::string className, std::string title);
  std::string className() const override { return className_; }

  void viewDidLoad() override;
  void configureTheme() override;
  // The text shown in the middle: the class name.
  const std::shared_ptr<platform::ui::Label>& nameLabel() const { return nameLabel_; }

 private:
  std::string className_;
  std::shared_ptr<platform::ui::Label> nameLabel_;
};

}  // namespace tolvan
