/*
 * Keeps the finished values of one theme type and hands them out through const getters. The
 * constructor fills the fields, and this class has no setter, so the other theme comes from
 * another object built with the other type. The image is kept as a name only and is looked up when
 * imgDelete() is called.
 */
#pragma once
// The theme values of the area "common" for one theme type (dark 0, light 1).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Forward.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWThemeCommon : public KWThemeModule {
 public:
  explicit KWThemeCommon(KWThemeType type);

  // A string literal, so the pointer stays valid even after the module is destroyed.
  const char* moduleName() const override { return "common"; }
  nlohmann::json kw_themeJSON() const override;

  // This and the other colour getters return references into the module. They hold only while it
  // lives; code that may outlast it has to copy the colour.
  const platform::ui::Color& separatorColor() const { return separatorColor_; }
  const platform::ui::Color& cellSeparatorColor() const { return cellSeparatorColor_; }
  const platform::ui::Color& buttonPanelSeparatorColor() const { return buttonPanelSeparatorColor_; }
  const platform::ui::Color& primaryTextColor() const { return primaryTextColor_; }
  const platform::ui::Color& highlightTextColor() const { return highlightTextColor_; }
  const platform::ui::Color& primaryLighterTextColor() const { return primaryLighterTextColor_; }
  // Differs from placeHolderColor() by one capital letter and in value: light gives 0xd3d3d3 here
  // and 0xcfcfcf there, dark 0x373a3d here and 0x252627 there.
  const platform::ui::Color& placeholderColor() const { return placeholderColor_; }
  const platform::ui::Color& bgColor() const { return bgColor_; }
  const platform::ui::Color& tableGapColor() const { return tableGapColor_; }
  const platform::ui::Color& colorIconTint() const { return colorIconTint_; }
  const platform::ui::Color& colorBtnHighlighted() const { return colorBtnHighlighted_; }
  const platform::ui::Color& colorBtnSelected() const { return colorBtnSelected_; }
  const platform::ui::Color& colorBtnBg() const { return colorBtnBg_; }
  const platform::ui::Color& colorBtnTitle() const { return colorBtnTitle_; }
  // The image "popup_addlink_delete" (light) or "popup_addlink_dark_delete" (dark); null when missing.
  std::shared_ptr<platform::ui::Image> imgDelete() const;
  // Reads the stored name without an image lookup; the name is not part of the JSON from
  // kw_themeJSON().
  const std::string& imgDeleteImageName() const { return imgDeleteImageName_; }
  const platform::ui::Color& highlightContentColor() const { return highlightContentColor_; }
  const platform::ui::Color& whiteColor() const { return whiteColor_; }
  const platform::ui::Color& placeHolderColor() const { return placeHolderColor_; }

 private:
  platform::ui::Color separatorColor_;
  // In light it is also the source of buttonPanelSeparatorColor_, so a new light value here
  // changes both.
  platform::ui::Color cellSeparatorColor_;
  platform::ui::Color buttonPanelSeparatorColor_;
  // highlightTextColor_ is derived from this in both themes, so a new value here carries over to
  // it.
  platform::ui::Color primaryTextColor_;
  platform::ui::Color highlightTextColor_;
  platform::ui::Color primaryLighterTextColor_;
  platform::ui::Color placeholderColor_;
  platform::ui::Color bgColor_;
  platform::ui::Color tableGapColor_;
  platform::ui::Color colorIconTint_;
  platform::ui::Color colorBtnHighlighted_;
  platform::ui::Color colorBtnSelected_;
  platform::ui::Color colorBtnBg_;
  platform::ui::Color colorBtnTitle_;
  std::string imgDeleteImageName_;
  platform::ui::Color highlightContentColor_;
  platform::ui::Color whiteColor_;
  platform::ui::Color placeHolderColor_;
};

}  // namespace tolvan
