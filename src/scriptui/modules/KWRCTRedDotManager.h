#pragma once
// "RedDotManager": whether the portal's back button, chat and Me entries
// show red dots, and "RedDotUpdated" through the app-wide emitter when the
// chat, account-status or Facebook-token red dot changes. The red dot
// manager is made anew with every session: the module follows the current
// one only (KWRCTRenewedSubscription).

#include <functional>
#include <optional>

#include "scriptui/modules/KWRCTModule.h"
#include "scriptui/modules/KWRCTRenewedSubscription.h"

namespace tolvan {

class KWRCTRedDotManager : public KWRCTModule {
 public:
  struct Hooks {
    std::function<bool(const std::vector<std::string>& ids)> shouldShowAny;
    std::function<std::optional<uint32_t>()> portalGameID;
    std::function<std::vector<uint32_t>()> catalogueGameIDs;
    std::function<std::string(uint32_t gameID)> gameRedDotID;
    std::string chatID;
    std::string accountStatusID;
    std::string fbTokenRefreshID;
    // The current session's changes of the three red dots above.
    std::function<rx::Signal<rx::Unit>()> didUpdate;
    rx::Signal<rx::Unit> didSetupUserSession = rx::Signal<rx::Unit>::never();
  };
  KWRCTRedDotManager(std::weak_ptr<platform::script::ScriptBridge> bridge, Hooks hooks);
  std::string moduleName() const override { return "RedDotManager"; }
  std::vector<std::string> methodNames() const override {
    return {"shouldShowGameDetailRedDotWithCallback", "shouldShowBackRedDot", "shouldShowChatRedDot",
            "shouldShowMeRedDot"};
  }
  void invoke(const std::string& method, const nlohmann::json& args,
              const platform::script::ScriptReply& reply) override;

 private:
  bool any(const std::vector<std::string>& ids) const {
    return hooks_.shouldShowAny && hooks_.shouldShowAny(ids);
  }
  Hooks hooks_;
  KWRCTRenewedSubscription updates_;
};

}  // namespace tolvan
