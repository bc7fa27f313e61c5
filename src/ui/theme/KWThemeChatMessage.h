#pragma once
// The theme values of the area "chatMessage" for one theme type (dark 0, light 1).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Forward.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWThemeChatMessage : public KWThemeModule {
 public:
  explicit KWThemeChatMessage(KWThemeType type);

  const char* moduleName() const override { return "chatMessage"; }
  nlohmann::json kw_themeJSON() const override;

  const platform::ui::Color& colorMessageTable() const { return colorMessageTable_; }
  const platform::ui::Color& colorGroupMemberName() const { return colorGroupMemberName_; }
  const platform::ui::Color& colorMessageTextOutgoing() const { return colorMessageTextOutgoing_; }
  const platform::ui::Color& colorMessageTextIncoming() const { return colorMessageTextIncoming_; }
  const platform::ui::Color& colorURLOutgoing() const { return colorURLOutgoing_; }
  const platform::ui::Color& colorURLIncoming() const { return colorURLIncoming_; }
  // The image "bck_chatPop_left_white_theme" (light) or "bck_chatPop_left_dark_theme" (dark); null when
  // missing.
  std::shared_ptr<platform::ui::Image> imgLeftBubble() const;
  const std::string& imgLeftBubbleImageName() const { return imgLeftBubbleImageName_; }
  // The image "bck_chatPop_mask_left" (light) or "bck_chatPop_mask_left" (dark); null when missing.
  std::shared_ptr<platform::ui::Image> imgLeftBubbleMask() const;
  const std::string& imgLeftBubbleMaskImageName() const { return imgLeftBubbleMaskImageName_; }
  // The image "bck_chatPop_left_white_theme" (light) or "bck_chatPop_left_dark_theme" (dark); null when
  // missing.
  std::shared_ptr<platform::ui::Image> imgLeftBubbleOutline() const;
  const std::string& imgLeftBubbleOutlineImageName() const { return imgLeftBubbleOutlineImageName_; }
  // The image "bck_chatPop_right_white_theme" (light) or "bck_chatPop_right_dark_theme" (dark); null when
  // missing.
  std::shared_ptr<platform::ui::Image> imgRightBubble() const;
  const std::string& imgRightBubbleImageName() const { return imgRightBubbleImageName_; }
  // The image "bck_chatPop_mask_right" (light) or "bck_chatPop_mask_right" (dark); null when missing.
  std::shared_ptr<platform::ui::Image> imgRightBubbleMask() const;
  const std::string& imgRightBubbleMaskImageName() const { return imgRightBubbleMaskImageName_; }
  // The image "bck_chatPop_right_outline_white_theme" (light) or "bck_chatPop_right_outline_dark_theme"
  // (dark); null when missing.
  std::shared_ptr<platform::ui::Image> imgRightBubbleOutline() const;
  const std::string& imgRightBubbleOutlineImageName() const { return imgRightBubbleOutlineImageName_; }
  const platform::ui::Color& colorSystemMessage() const { return colorSystemMessage_; }
  const platform::ui::Color& colorSystemMessageBG() const { return colorSystemMessageBG_; }
  const platform::ui::Color& colorSystemMessageBorder() const { return colorSystemMessageBorder_; }
  // The image "image_url_loading_replacement" (light) or "image_url_loading_dark_replacement" (dark); null
  // when missing.
  std::shared_ptr<platform::ui::Image> imgShareLinkLoading() const;
  const std::string& imgShareLinkLoadingImageName() const { return imgShareLinkLoadingImageName_; }
  // The image "game_default_icon" (light) or "game_default_dark_icon" (dark); null when missing.
  std::shared_ptr<platform::ui::Image> imgShareTolvanDefault() const;
  const std::string& imgShareTolvanDefaultImageName() const { return imgShareTolvanDefaultImageName_; }
  // The image "image_invite_sent_tick" (light) or "image_invite_dark_sent_tick" (dark); null when missing.
  std::shared_ptr<platform::ui::Image> imgShareSuccess() const;
  const std::string& imgShareSuccessImageName() const { return imgShareSuccessImageName_; }
  const platform::ui::Color& colorGameShareRightBubble() const { return colorGameShareRightBubble_; }

 private:
  platform::ui::Color colorMessageTable_;
  platform::ui::Color colorGroupMemberName_;
  platform::ui::Color colorMessageTextOutgoing_;
  platform::ui::Color colorMessageTextIncoming_;
  platform::ui::Color colorURLOutgoing_;
  platform::ui::Color colorURLIncoming_;
  std::string imgLeftBubbleImageName_;
  std::string imgLeftBubbleMaskImageName_;
  std::string imgLeftBubbleOutlineImageName_;
  std::string imgRightBubbleImageName_;
  std::string imgRightBubbleMaskImageName_;
  std::string imgRightBubbleOutlineImageName_;
  platform::ui::Color colorSystemMessage_;
  platform::ui::Color colorSystemMessageBG_;
  platform::ui::Color colorSystemMessageBorder_;
  std::string imgShareLinkLoadingImageName_;
  std::string imgShareTolvanDefaultImageName_;
  std::string imgShareSuccessImageName_;
  platform::ui::Color colorGameShareRightBubble_;
};

}  // namespace tolvan
