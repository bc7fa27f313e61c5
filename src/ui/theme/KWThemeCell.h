#pragma once
// The theme values of the area "cell" for one theme type (dark 0, light 1).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Forward.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWThemeCell : public KWThemeModule {
 public:
  explicit KWThemeCell(KWThemeType type);

  const char* moduleName() const override { return "cell"; }
  nlohmann::json kw_themeJSON() const override;

  // The image "tick_normalBlue" (light) or "tick_normalBlue" (dark); null when missing.
  std::shared_ptr<platform::ui::Image> imgCheckmark() const;
  const std::string& imgCheckmarkImageName() const { return imgCheckmarkImageName_; }
  // The image "btn_systemArrow_right" (light) or "btn_systemArrow_right" (dark); null when missing.
  std::shared_ptr<platform::ui::Image> imgDetailDisclosure() const;
  const std::string& imgDetailDisclosureImageName() const { return imgDetailDisclosureImageName_; }
  // The image "ele_nav_ic_arrow_right" (light) or "ele_nav_ic_arrow_right" (dark); null when missing.
  std::shared_ptr<platform::ui::Image> imgDisclosure() const;
  const std::string& imgDisclosureImageName() const { return imgDisclosureImageName_; }
  const platform::ui::Color& colorDisclosureTint() const { return colorDisclosureTint_; }

 private:
  std::string imgCheckmarkImageName_;
  std::string imgDetailDisclosureImageName_;
  std::string imgDisclosureImageName_;
  platform::ui::Color colorDisclosureTint_;
};

}  // namespace tolvan
