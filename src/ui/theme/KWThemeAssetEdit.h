/*
 * Declares a read-only set of values for one theme type: the constructor takes the type, the
 * getters return what it chose, and kw_themeJSON exports the colours. There are no setters, so
 * another theme needs another object.
 */
#pragma once
// The theme values of the area "assetEdit" for one theme type (dark 0, light 1).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Forward.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

// Adds its values to the KWThemeModule base, which receives the type and whose moduleName and
// kw_themeJSON it overrides.
class KWThemeAssetEdit : public KWThemeModule {
 public:
  // Explicit, so a bare theme type does not turn into a module by implicit conversion.
  explicit KWThemeAssetEdit(KWThemeType type);

  const char* moduleName() const override { return "assetEdit"; }
  nlohmann::json kw_themeJSON() const override;

  // The colour getters return references into this object; copy the colour if it must outlive the
  // module.
  const platform::ui::Color& colorVideoBG() const { return colorVideoBG_; }
  const platform::ui::Color& colorTrimBorder() const { return colorTrimBorder_; }
  const platform::ui::Color& colorImageBG() const { return colorImageBG_; }
  const platform::ui::Color& colorIconTint() const { return colorIconTint_; }
  const platform::ui::Color& colorIconDisabledTint() const { return colorIconDisabledTint_; }
  const platform::ui::Color& colorBottomBarDivider() const { return colorBottomBarDivider_; }
  const platform::ui::Color& colorSelect() const { return colorSelect_; }
  const platform::ui::Color& colorBorder() const { return colorBorder_; }
  const platform::ui::Color& colorCropBorder() const { return colorCropBorder_; }
  // The image "chat_nav_ic_qrcodelock" (light) or "chat_nav_ic_dark_qrcodelock" (dark); null when missing.
  std::shared_ptr<platform::ui::Image> imgNoAccess() const;
  // Gives the stored name without looking up the image, so it has a value even when imgNoAccess
  // returns null.
  const std::string& imgNoAccessImageName() const { return imgNoAccessImageName_; }
  const platform::ui::Color& pickerCameraBGColor() const { return pickerCameraBGColor_; }
  const platform::ui::Color& pickerCameraIconColor() const { return pickerCameraIconColor_; }

 private:
  // The fields are assigned in the constructor body; a field added here needs a light and a dark
  // value there.
  platform::ui::Color colorVideoBG_;
  platform::ui::Color colorTrimBorder_;
  platform::ui::Color colorImageBG_;
  platform::ui::Color colorIconTint_;
  platform::ui::Color colorIconDisabledTint_;
  platform::ui::Color colorBottomBarDivider_;
  platform::ui::Color colorSelect_;
  platform::ui::Color colorBorder_;
  platform::ui::Color colorCropBorder_;
  std::string imgNoAccessImageName_;
  platform::ui::Color pickerCameraBGColor_;
  platform::ui::Color pickerCameraIconColor_;
};

}  // namespace tolvan
