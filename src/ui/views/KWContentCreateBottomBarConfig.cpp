/*
 * Supplies the bottom bar with its colours, counter font and button images. Colours are looked up
 * in the theme passed to each call and aren't cached, so the next read after a theme change gives
 * the new ones. The image functions are static and depend only on the element type.
 */
#include "ui/views/KWContentCreateBottomBarConfig.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeContentCreateBottomBar.h"

namespace tolvan {

namespace {
// Returns nullptr for an unlisted number, which callers must check before looking up an asset.
const char* iconName(int64_t type) {
  switch (type) {
    case KWContentCreateBottomBarElementTypePicture:
      return "forum_ic_addpic";
    case KWContentCreateBottomBarElementTypeCamera:
      return "forum_ic_camera";
    case KWContentCreateBottomBarElementTypeVideo:
      return "create_nav_ic_camera";
    case KWContentCreateBottomBarElementTypeTag:
      return "create_comment_nav_ic_tag";
    case KWContentCreateBottomBarElementTypeLink:
      return "forum_ic_link";
    case KWContentCreateBottomBarElementTypeVideoLink:
      return "create_nav_ic_youtube";
    default:
      return nullptr;
  }
}
}  // namespace

// The font is chosen once, at construction, and doesn't depend on the theme.
KWContentCreateBottomBarConfig::KWContentCreateBottomBarConfig() : fontWordCount_(KWTheme::fontOfSize(14)) {}

platform::ui::Color KWContentCreateBottomBarConfig::colorBackground(const KWAppTheme& theme) const {
  // A colour that was set wins under every theme until it is set back to nullopt.
  return colorBackground_ ? *colorBackground_ : theme.contentCreateBottomBar()->colorBackground();
}
platform::ui::Color KWContentCreateBottomBarConfig::colorWordCount(const KWAppTheme& theme) const {
  return theme.contentCreateBottomBar()->colorWordCount();
}
platform::ui::Color KWContentCreateBottomBarConfig::colorWordLimit(const KWAppTheme& theme) const {
  return theme.contentCreateBottomBar()->colorWordLimit();
}
platform::ui::Color KWContentCreateBottomBarConfig::colorSendEnabled(const KWAppTheme& theme) const {
  return theme.contentCreateBottomBar()->colorSendEnabled();
}
platform::ui::Color KWContentCreateBottomBarConfig::colorSendDisabled(const KWAppTheme& theme) const {
  return theme.contentCreateBottomBar()->colorSendDisabled();
}
platform::ui::Color KWContentCreateBottomBarConfig::colorSeparator(const KWAppTheme& theme) const {
  return theme.contentCreateBottomBar()->colorSeparator();
}

std::shared_ptr<platform::ui::Image> KWContentCreateBottomBarConfig::imageForElementType(int64_t type) {
  const char* name = iconName(type);
  // An unlisted type such as 99 stops here; a listed one can still give nullptr below if the asset
  // isn't found. The bar then shows a button without an icon.
  if (!name) return nullptr;
  auto image = platform::ui::ImageAssets::shared().named(name);
  return image ? image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate) : nullptr;
}

// These images keep their own rendering mode, unlike the button icons, which are turned into
// templates for tinting.
std::shared_ptr<platform::ui::Image> KWContentCreateBottomBarConfig::tutorialImageForElementType(
    int64_t type) {
  if (type == KWContentCreateBottomBarElementTypePicture)
    return platform::ui::ImageAssets::shared().named("homepage_nav_img_guide_image");
  if (type == KWContentCreateBottomBarElementTypeTag)
    return platform::ui::ImageAssets::shared().named("homepage_nav_img_guide_tag");
  // The bar still makes an image view from this null result, so its marks stay in step with its
  // buttons.
  return nullptr;
}

}  // namespace tolvan
