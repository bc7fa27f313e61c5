#pragma once
// The theme values of the area "live" for one theme type (dark 0, light 1).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Forward.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWThemeLive : public KWThemeModule {
 public:
  explicit KWThemeLive(KWThemeType type);

  const char* moduleName() const override { return "live"; }
  nlohmann::json kw_themeJSON() const override;

  const platform::ui::Color& bgColor() const { return bgColor_; }
  // The image "live_nav_icon_follow_p" (light) or "live_nav_icon_dark_follow_p" (dark); null when missing.
  std::shared_ptr<platform::ui::Image> followingIcon() const;
  const std::string& followingIconImageName() const { return followingIconImageName_; }
  const platform::ui::Color& channelTitleColor() const { return channelTitleColor_; }
  const platform::ui::Color& channelSubtitleColor() const { return channelSubtitleColor_; }
  // The image "live_img_popup_login" (light) or "live_img_popup_dark_login" (dark); null when missing.
  std::shared_ptr<platform::ui::Image> broadcastGuestIcon() const;
  const std::string& broadcastGuestIconImageName() const { return broadcastGuestIconImageName_; }
  const platform::ui::Color& playerBgColor() const { return playerBgColor_; }
  const platform::ui::Font& chatTextFont() const { return chatTextFont_; }
  const platform::ui::Color& subscribeBGColor() const { return subscribeBGColor_; }
  const platform::ui::Color& inputContainerColor() const { return inputContainerColor_; }
  const platform::ui::Color& validTillBG() const { return validTillBG_; }
  const platform::ui::Color& colorValidTill() const { return colorValidTill_; }
  // The image "live_ic_subscribe_placeholder" (light) or "live_ic_subscribe_placeholder" (dark); null when
  // missing.
  std::shared_ptr<platform::ui::Image> subscriptionPlaceholder() const;
  const std::string& subscriptionPlaceholderImageName() const { return subscriptionPlaceholderImageName_; }
  const platform::ui::Font& chatSubscribeFont() const { return chatSubscribeFont_; }
  const platform::ui::Color& chatSubscribeGreen() const { return chatSubscribeGreen_; }
  const platform::ui::Color& chatSubscribeOrange() const { return chatSubscribeOrange_; }
  const platform::ui::Color& tabSelectedColor() const { return tabSelectedColor_; }
  const platform::ui::Color& chatUnlockStickerBackgroundColor() const {
    return chatUnlockStickerBackgroundColor_;
  }
  const platform::ui::Color& giftBlackColor() const { return giftBlackColor_; }
  const platform::ui::Color& giftPrimaryColor() const { return giftPrimaryColor_; }
  const platform::ui::Color& giftRedColor() const { return giftRedColor_; }
  const platform::ui::Color& giftBannerColor() const { return giftBannerColor_; }
  const platform::ui::Color& giftLandscapeSeparatorColor() const { return giftLandscapeSeparatorColor_; }
  const platform::ui::Color& giftDisableColor() const { return giftDisableColor_; }
  const platform::ui::Color& giftDisableColorLandscapeMode() const { return giftDisableColorLandscapeMode_; }
  const platform::ui::Color& giftQtyPortriatBGColor() const { return giftQtyPortriatBGColor_; }
  const platform::ui::Color& giftQtyPortriatSeperatorColor() const { return giftQtyPortriatSeperatorColor_; }
  const platform::ui::Color& thumbnailPlaceholderBG() const { return thumbnailPlaceholderBG_; }
  const platform::ui::Color& thumbnailPlaceholderTint() const { return thumbnailPlaceholderTint_; }
  const platform::ui::Color& thumbnailInfoBG() const { return thumbnailInfoBG_; }
  const platform::ui::Color& thumbnailInfoText() const { return thumbnailInfoText_; }
  const platform::ui::Color& playbackCountTint() const { return playbackCountTint_; }
  const platform::ui::Color& playbackCount() const { return playbackCount_; }
  // First, second and third place.
  const std::vector<std::pair<platform::ui::Color, platform::ui::Color>>& giftRankingColor() const {
    return giftRankingColor_;
  }
  const platform::ui::Color& actionColor() const { return actionColor_; }
  const platform::ui::Color& topupPriceBGColor() const { return topupPriceBGColor_; }
  const platform::ui::Color& linkColor() const { return linkColor_; }

 private:
  platform::ui::Color bgColor_;
  std::string followingIconImageName_;
  platform::ui::Color channelTitleColor_;
  platform::ui::Color channelSubtitleColor_;
  std::string broadcastGuestIconImageName_;
  platform::ui::Color playerBgColor_;
  platform::ui::Font chatTextFont_ = KWTheme::fontOfSize(15);
  platform::ui::Color subscribeBGColor_;
  platform::ui::Color inputContainerColor_;
  platform::ui::Color validTillBG_;
  platform::ui::Color colorValidTill_;
  std::string subscriptionPlaceholderImageName_;
  platform::ui::Font chatSubscribeFont_ = KWTheme::fontOfSize(14);
  platform::ui::Color chatSubscribeGreen_;
  platform::ui::Color chatSubscribeOrange_;
  platform::ui::Color tabSelectedColor_;
  platform::ui::Color chatUnlockStickerBackgroundColor_;
  platform::ui::Color giftBlackColor_;
  platform::ui::Color giftPrimaryColor_;
  platform::ui::Color giftRedColor_;
  platform::ui::Color giftBannerColor_;
  platform::ui::Color giftLandscapeSeparatorColor_;
  platform::ui::Color giftDisableColor_;
  platform::ui::Color giftDisableColorLandscapeMode_;
  platform::ui::Color giftQtyPortriatBGColor_;
  platform::ui::Color giftQtyPortriatSeperatorColor_;
  platform::ui::Color thumbnailPlaceholderBG_;
  platform::ui::Color thumbnailPlaceholderTint_;
  platform::ui::Color thumbnailInfoBG_;
  platform::ui::Color thumbnailInfoText_;
  platform::ui::Color playbackCountTint_;
  platform::ui::Color playbackCount_;
  std::vector<std::pair<platform::ui::Color, platform::ui::Color>> giftRankingColor_;
  platform::ui::Color actionColor_;
  platform::ui::Color topupPriceBGColor_;
  platform::ui::Color linkColor_;
};

}  // namespace tolvan
