#pragma once
// The theme values of the area "luckyDraw" for one theme type (dark 0, light 1):
// the lucky draw's own area of the app theme (`theme.module<KWThemeLuckyDraw>()`),
// which the feature's module registers with the theme manager for the
// script runtime's export.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class Image;
}

namespace tolvan {

class KWThemeLuckyDraw : public KWThemeModule {
 public:
  explicit KWThemeLuckyDraw(KWThemeType type);

  const char* moduleName() const override { return "luckyDraw"; }
  nlohmann::json kw_themeJSON() const override;

  double spinnerSliceOuterBorder() const { return spinnerSliceOuterBorder_; }
  double spinnerInnerBorder() const { return spinnerInnerBorder_; }
  double spinnerOuterBorder() const { return spinnerOuterBorder_; }
  const platform::ui::Color& colorBG() const { return colorBG_; }
  const platform::ui::Color& colorSpinnerInnerRing() const { return colorSpinnerInnerRing_; }
  const platform::ui::Color& colorSpinnerRing() const { return colorSpinnerRing_; }
  const platform::ui::Color& colorSpinnerSliceBorder() const { return colorSpinnerSliceBorder_; }
  const platform::ui::Color& colorDisclaimerTint() const { return colorDisclaimerTint_; }
  // The image "luckyspin_nav_ic_checkbox_n" (light) or "luckyspin_nav_ic_dark_checkbox_p" (dark); null when
  // missing.
  std::shared_ptr<platform::ui::Image> imgDisclaimerInactive() const;
  const std::string& imgDisclaimerInactiveImageName() const { return imgDisclaimerInactiveImageName_; }
  // The image "image_coming_soon_b" (light) or "image_coming_dark_soon_b" (dark); null when missing.
  std::shared_ptr<platform::ui::Image> imgComingSoon() const;
  const std::string& imgComingSoonImageName() const { return imgComingSoonImageName_; }
  // The image "popup_history_bg" (light) or "popup_history_dark_bg" (dark); null when missing.
  std::shared_ptr<platform::ui::Image> imgRCTHistory() const;
  const std::string& imgRCTHistoryImageName() const { return imgRCTHistoryImageName_; }
  // The image "popup_success_bg" (light) or "popup_success_dark_bg" (dark); null when missing.
  std::shared_ptr<platform::ui::Image> imgRCTCongrats() const;
  const std::string& imgRCTCongratsImageName() const { return imgRCTCongratsImageName_; }

 private:
  double spinnerSliceOuterBorder_ = 0;
  double spinnerInnerBorder_ = 0;
  double spinnerOuterBorder_ = 0;
  platform::ui::Color colorBG_;
  platform::ui::Color colorSpinnerInnerRing_;
  platform::ui::Color colorSpinnerRing_;
  platform::ui::Color colorSpinnerSliceBorder_;
  platform::ui::Color colorDisclaimerTint_;
  std::string imgDisclaimerInactiveImageName_;
  std::string imgComingSoonImageName_;
  std::string imgRCTHistoryImageName_;
  std::string imgRCTCongratsImageName_;
};

}  // namespace tolvan
