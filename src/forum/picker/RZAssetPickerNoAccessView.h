#pragma once
// Shown in place of a photo grid when the app may not read the photo
// library (the picker, the QR scanner's album): a picture, a bold title of
// up to two lines and a line below it asking for access, centred together.
// Where the person refused access before, an "Allow Access" button under
// them allows it here (a desktop has no system settings page for it).

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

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
  platform::ui::Button& btnAllow() const { return *btnAllow_; }
  static constexpr const char* kAllowButtonID = "RZAssetPickerNoAccessView.allow";
  // Shows the button, which calls `onAllow`; empty hides it.
  void setAllowHandler(std::function<void()> onAllow);

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::View> containerView_;
  std::shared_ptr<platform::ui::ImageView> imgView_;
  std::shared_ptr<platform::ui::Label> lblTitle_;
  std::shared_ptr<platform::ui::Label> lblSubTitle_;
  std::shared_ptr<platform::ui::Button> btnAllow_;
  std::function<void()> onAllow_;
};

}  // namespace tolvan
