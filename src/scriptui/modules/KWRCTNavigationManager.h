#pragma once
// "NavigationManager": leaves the script module (the game chooser), shows
// the guest login, opens the portal's chats, pushes and pops script screens,
// and answers the portal game's icon address for the back button.

#include <functional>
#include <optional>

#include "scriptui/modules/KWRCTModule.h"

namespace tolvan {

class KWRCTNavigationManager : public KWRCTModule {
 public:
  struct Hooks {
    std::function<void(const std::string& module)> exitModule;
    // 1 user, 2 guest, 0 none.
    std::function<int()> sessionType;
    std::function<void()> presentLoginForGuest;
    // Opens the chats; answers false when it failed for want of a user session.
    std::function<void(std::function<void(bool wrongSession)> failed)> navigateToChat;
    std::function<std::optional<std::string>()> backButtonImageURL;
    std::function<void()> dismissLoadingInParent;
    std::function<void(const std::string& module, const nlohmann::json& props, bool animated)> pushComponent;
    // Pops the top screen when it is a script screen.
    std::function<void(bool animated)> popComponent;
  };
  KWRCTNavigationManager(std::weak_ptr<platform::script::ScriptBridge> bridge, Hooks hooks)
      : KWRCTModule(std::move(bridge)), hooks_(std::move(hooks)) {}
  std::string moduleName() const override { return "NavigationManager"; }
  std::vector<std::string> methodNames() const override {
    return {"exitModule",
            "presentLogin",
            "navigateToChat",
            "backButtonImgURLForDrawerChild",
            "dismissLoadingInParentVC",
            "pushComponent",
            "popAnimated"};
  }
  void invoke(const std::string& method, const nlohmann::json& args,
              const platform::script::ScriptReply& reply) override;

 private:
  Hooks hooks_;
};

}  // namespace tolvan
