#pragma once
// The review row's edit button: an icon that turns between crop and rotate
// (the whole cycle 2 s) beside "ky_label_edit", on the theme's asset-edit
// border colour, corners 2.5.

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace tolvan {

class KWForumEditImagesButton : public platform::ui::Button, public KWThemeable {
 public:
  static std::shared_ptr<KWForumEditImagesButton> create();
  KWForumEditImagesButton();
  std::string className() const override { return "KWForumEditImagesButton"; }

  platform::ui::Label& editLabel() const { return *editLabel_; }
  platform::ui::ImageView& icons() const { return *icons_; }
  void startCycle();

  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::Label> editLabel_;
  std::shared_ptr<platform::ui::ImageView> icons_;
};

}  // namespace tolvan
