#pragma once
// Shown in place of the picker's grid when the app may not read the photo
// library: a picture and a line asking for access.

#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace tolvan {

class RZAssetPickerNoAccessView : public platform::ui::View, public KWThemeable {
 public:
  static std::shared_ptr<RZAssetPickerNoAccessView> create(const platform::ui::Rect& frame = {});
  explicit RZAssetPickerNoAccessView(const platform::ui::Rect& frame);
  std::string className() const override { return "RZAssetPickerNoAccessView"; }
  platform::ui::Label& messageLabel() const { return *message_; }
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::ImageView> icon_;
  std::shared_ptr<platform::ui::Label> message_;
};

}  // namespace tolvan
