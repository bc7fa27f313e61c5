/*
 * Maps a platform number to its wording and icon, both looked up through the context when the
 * model is made, so an existing model keeps its title and icon after a theme or language change.
 */
#include "sharing/screens/KWStreamShareModel.h"

#include "sharing/KWShareItemPlatform.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeShare.h"

namespace tolvan {

KWStreamShareModel KWStreamShareModel::modelWithPlatform(const KWScreenContext& context, int32_t platform) {
  const auto& share = *kwAppThemeOf(context)->share();
  const auto language = kwLanguageOf(context);
  switch (platform) {
    case KWShareItemPlatformChat:
      return {platform, language->localizedPhrase("ky_lbl_tolvan_chat"), share.imgTolvan()};
    case KWShareItemPlatformFacebook:
      return {platform, language->localizedPhrase("ky_cate_name_fb"), share.imgFB()};
    case KWShareItemPlatformCopyLink:
      return {platform, language->localizedPhrase("ky_lbl_copy_link"), share.imgLink()};
    default:
      // The number is kept even without a title or icon, so a button made from this model still
      // reports it when tapped.
      return {platform, {}, nullptr};
  }
}

std::vector<KWStreamShareModel> KWStreamShareModel::sheetModels(const KWScreenContext& context) {
  // The views lay their buttons out from left to right in this order.
  return {modelWithPlatform(context, KWShareItemPlatformChat),
          modelWithPlatform(context, KWShareItemPlatformFacebook),
          modelWithPlatform(context, KWShareItemPlatformCopyLink)};
}

}  // namespace tolvan
