#include "sharing/screens/KWStreamShareModel.h"

#include "sharing/KWShareItemPlatform.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeShare.h"

namespace tolvan {

KWStreamShareModel KWStreamShareModel::modelWithPlatform(int32_t platform) {
  const auto& share = *currentAppTheme()->share();
  switch (platform) {
    case KWShareItemPlatformChat:
      return {platform, localizedPhraseForKey("ky_lbl_tolvan_chat"), share.imgTolvan()};
    case KWShareItemPlatformFacebook:
      return {platform, localizedPhraseForKey("ky_cate_name_fb"), share.imgFB()};
    case KWShareItemPlatformCopyLink:
      return {platform, localizedPhraseForKey("ky_lbl_copy_link"), share.imgLink()};
    default:
      return {platform, {}, nullptr};
  }
}

std::vector<KWStreamShareModel> KWStreamShareModel::sheetModels() {
  return {modelWithPlatform(KWShareItemPlatformChat), modelWithPlatform(KWShareItemPlatformFacebook),
          modelWithPlatform(KWShareItemPlatformCopyLink)};
}

}  // namespace tolvan
