#pragma once
// The complete theme of one type: one module per area of the app, all built
// for the same theme type. Immutable; the theme manager builds a new one on
// every switch.
//
// A feature's own area (its screens' colours and pictures) is a module of
// the feature's folder, found by its class: `theme.module<KWThemeX>()`. The
// feature registers it with the theme manager when it installs
// (KWThemeModuleMaker), which builds it with every app theme and puts it in
// the export; a module nobody registered (a test without the feature's
// module) is built on its first ask and left out of the export.

#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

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
class KWThemeLoginSignup;
class KWThemeLoading;
class KWThemeMe;
class KWThemeNavigationBar;
class KWThemePassword;
class KWThemePopover;
class KWThemeSegmentControl;
class KWThemeShare;
class KWThemeSwitch;

// Makes one feature's area module for a theme type; registered with the
// theme manager (KWThemeManager::addModule) by the feature's module.
class KWThemeModuleMaker {
 public:
  virtual ~KWThemeModuleMaker() = default;
  // The module's class.
  virtual std::type_index moduleType() const = 0;
  virtual std::shared_ptr<const KWThemeModule> make(KWThemeType type) const = 0;
};

// The maker of a module class constructed from the theme type.
template <class Module>
class KWThemeModuleMakerOf : public KWThemeModuleMaker {
 public:
  std::type_index moduleType() const override { return typeid(Module); }
  std::shared_ptr<const KWThemeModule> make(KWThemeType type) const override {
    return std::make_shared<const Module>(type);
  }
};

class KWAppTheme : public KWThemeModule {
 public:
  explicit KWAppTheme(KWThemeType type,
                      const std::vector<std::shared_ptr<const KWThemeModuleMaker>>& features = {});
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
  const std::shared_ptr<const KWThemeLoginSignup>& loginSignup() const { return loginSignup_; }
  const std::shared_ptr<const KWThemeLoading>& loading() const { return loading_; }
  const std::shared_ptr<const KWThemeMe>& me() const { return me_; }
  const std::shared_ptr<const KWThemeNavigationBar>& navBar() const { return navBar_; }
  const std::shared_ptr<const KWThemePassword>& password() const { return password_; }
  const std::shared_ptr<const KWThemePopover>& popover() const { return popover_; }
  const std::shared_ptr<const KWThemeSegmentControl>& segmentControl() const { return segmentControl_; }
  const std::shared_ptr<const KWThemeShare>& share() const { return share_; }
  const std::shared_ptr<const KWThemeSwitch>& switchTheme() const { return switchTheme_; }

  // A feature's area module (see above); never null.
  template <class Module>
  std::shared_ptr<const Module> module() const {
    return std::static_pointer_cast<const Module>(
        featureModule(typeid(Module), KWThemeModuleMakerOf<Module>()));
  }

 private:
  std::shared_ptr<const KWThemeModule> featureModule(std::type_index type,
                                                     const KWThemeModuleMaker& maker) const;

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
  std::shared_ptr<const KWThemeLoginSignup> loginSignup_;
  std::shared_ptr<const KWThemeLoading> loading_;
  std::shared_ptr<const KWThemeMe> me_;
  std::shared_ptr<const KWThemeNavigationBar> navBar_;
  std::shared_ptr<const KWThemePassword> password_;
  std::shared_ptr<const KWThemePopover> popover_;
  std::shared_ptr<const KWThemeSegmentControl> segmentControl_;
  std::shared_ptr<const KWThemeShare> share_;
  std::shared_ptr<const KWThemeSwitch> switchTheme_;
  // The registered features' modules, in registration order (the export's).
  std::vector<std::shared_ptr<const KWThemeModule>> registered_;
  // Every feature module by its class, the registered ones and those built
  // on a first ask (any thread may ask).
  mutable std::mutex featureMutex_;
  mutable std::unordered_map<std::type_index, std::shared_ptr<const KWThemeModule>> features_;
};

}  // namespace tolvan
