#pragma once
// The complete theme of one type: one module per area of the app, all built
// for the same theme type. Immutable; the theme manager builds a new one on
// every switch.

#include <memory>

#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWThemeAvatar;
class KWThemeAssetEdit;
class KWThemeFB;
class KWThemeCell;
class KWThemeChat;
class KWThemeChatMessage;
class KWThemeComment;
class KWThemeCommon;
class KWThemeContact;
class KWThemeContentCreateBottomBar;
class KWThemeForum;
class KWThemeHud;
class KWThemeInput;
class KWThemeLive;
class KWThemeLuckyDraw;
class KWThemeLoginSignup;
class KWThemeLoading;
class KWThemeMe;
class KWThemeNavigationBar;
class KWThemePassword;
class KWThemePopover;
class KWThemeSegmentControl;
class KWThemeShare;
class KWThemeSwitch;
class KWThemeTournament;

class KWAppTheme : public KWThemeModule {
 public:
  explicit KWAppTheme(KWThemeType type);
  ~KWAppTheme() override;
  const char* moduleName() const override { return "app"; }
  // One entry per area module, each that module's export.
  nlohmann::json kw_themeJSON() const override;
  nlohmann::json JSON() const;

  const std::shared_ptr<const KWThemeAvatar>& avatar() const { return avatar_; }
  const std::shared_ptr<const KWThemeAssetEdit>& assetEdit() const { return assetEdit_; }
  const std::shared_ptr<const KWThemeFB>& fb() const { return fb_; }
  const std::shared_ptr<const KWThemeCell>& cell() const { return cell_; }
  const std::shared_ptr<const KWThemeChat>& chat() const { return chat_; }
  const std::shared_ptr<const KWThemeChatMessage>& chatMessage() const { return chatMessage_; }
  const std::shared_ptr<const KWThemeComment>& comment() const { return comment_; }
  const std::shared_ptr<const KWThemeCommon>& common() const { return common_; }
  const std::shared_ptr<const KWThemeContact>& contact() const { return contact_; }
  const std::shared_ptr<const KWThemeContentCreateBottomBar>& contentCreateBottomBar() const {
    return contentCreateBottomBar_;
  }
  const std::shared_ptr<const KWThemeForum>& forum() const { return forum_; }
  const std::shared_ptr<const KWThemeHud>& hud() const { return hud_; }
  const std::shared_ptr<const KWThemeInput>& input() const { return input_; }
  const std::shared_ptr<const KWThemeLive>& live() const { return live_; }
  const std::shared_ptr<const KWThemeLuckyDraw>& luckyDraw() const { return luckyDraw_; }
  const std::shared_ptr<const KWThemeLoginSignup>& loginSignup() const { return loginSignup_; }
  const std::shared_ptr<const KWThemeLoading>& loading() const { return loading_; }
  const std::shared_ptr<const KWThemeMe>& me() const { return me_; }
  const std::shared_ptr<const KWThemeNavigationBar>& navBar() const { return navBar_; }
  const std::shared_ptr<const KWThemePassword>& password() const { return password_; }
  const std::shared_ptr<const KWThemePopover>& popover() const { return popover_; }
  const std::shared_ptr<const KWThemeSegmentControl>& segmentControl() const { return segmentControl_; }
  const std::shared_ptr<const KWThemeShare>& share() const { return share_; }
  const std::shared_ptr<const KWThemeSwitch>& switchTheme() const { return switchTheme_; }
  const std::shared_ptr<const KWThemeTournament>& tournament() const { return tournament_; }

 private:
  std::shared_ptr<const KWThemeAvatar> avatar_;
  std::shared_ptr<const KWThemeAssetEdit> assetEdit_;
  std::shared_ptr<const KWThemeFB> fb_;
  std::shared_ptr<const KWThemeCell> cell_;
  std::shared_ptr<const KWThemeChat> chat_;
  std::shared_ptr<const KWThemeChatMessage> chatMessage_;
  std::shared_ptr<const KWThemeComment> comment_;
  std::shared_ptr<const KWThemeCommon> common_;
  std::shared_ptr<const KWThemeContact> contact_;
  std::shared_ptr<const KWThemeContentCreateBottomBar> contentCreateBottomBar_;
  std::shared_ptr<const KWThemeForum> forum_;
  std::shared_ptr<const KWThemeHud> hud_;
  std::shared_ptr<const KWThemeInput> input_;
  std::shared_ptr<const KWThemeLive> live_;
  std::shared_ptr<const KWThemeLuckyDraw> luckyDraw_;
  std::shared_ptr<const KWThemeLoginSignup> loginSignup_;
  std::shared_ptr<const KWThemeLoading> loading_;
  std::shared_ptr<const KWThemeMe> me_;
  std::shared_ptr<const KWThemeNavigationBar> navBar_;
  std::shared_ptr<const KWThemePassword> password_;
  std::shared_ptr<const KWThemePopover> popover_;
  std::shared_ptr<const KWThemeSegmentControl> segmentControl_;
  std::shared_ptr<const KWThemeShare> share_;
  std::shared_ptr<const KWThemeSwitch> switchTheme_;
  std::shared_ptr<const KWThemeTournament> tournament_;
};

}  // namespace tolvan
