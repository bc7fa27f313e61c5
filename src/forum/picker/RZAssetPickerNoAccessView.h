#pragma once
// Shown in place of a photo grid when the app may not read the photo
// library (the picker, the QR scanner's album): a picture, a bold title of
// up to two lines and a line below it asking for access, centred together.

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

  platform::ui::ImageView& imgView() const { return *imgView_; }
  platform::ui::Label& lblTitle() const { return *lblTitle_; }
  platform::ui::Label& lblSubTitle() const { return *lblSubTitle_; }
  platform::ui::View& containerView() const { return *containerView_; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::View> containerView_;
  std::shared_ptr<platform::ui::ImageView> imgView_;
  std::shared_ptr<platform::ui::Label> lblTitle_;
  std::shared_ptr<platform::ui::Label> lblSubTitle_;
};

}  // namespace tolvan
