#pragma once
// The screen shown while the message store is migrated at launch: a looping
// "optimising" animation over a line of text. It has no controls; the root
// UI manager replaces it once the launch goes on.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWMigrationViewController : public KWViewController {
 public:
  std::string className() const override { return "KWMigrationViewController"; }

  const std::shared_ptr<platform::ui::ImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<platform::ui::Label>& optimizing() const { return optimizing_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::ImageView> imageView_;
  std::shared_ptr<platform::ui::Label> optimizing_;
};

}  // namespace tolvan
