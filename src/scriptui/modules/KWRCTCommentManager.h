#pragma once
// "CommentManager": the unread comment notifications of a game and the way
// to them, and "NotifUnreadUpdated" through the app-wide emitter when the
// count or a game's red dot changes. The comment and red dot managers are
// made anew with every session: the module follows the current ones only.

#include <functional>

#include "scriptui/modules/KWRCTModule.h"
#include "scriptui/modules/KWRCTRenewedSubscription.h"

namespace tolvan {

class KWRCTCommentManager : public KWRCTModule {
 public:
  struct Hooks {
    std::function<int64_t(uint32_t gameID)> unreadCount;
    std::function<bool(uint32_t gameID)> shouldShowNotifs;
    std::function<void(uint32_t gameID)> navigateToCommentNotif;
    // The current session's count and game red dot changes, merged.
    std::function<rx::Signal<rx::Unit>()> didUpdate;
    rx::Signal<rx::Unit> didReInitSessionManagers = rx::Signal<rx::Unit>::never();
  };
  KWRCTCommentManager(std::weak_ptr<platform::script::ScriptBridge> bridge, Hooks hooks);
  std::string moduleName() const override { return "CommentManager"; }
  std::vector<std::string> methodNames() const override {
    return {"requestUnreadNotifCountForGameID", "navigateToCommentNotifForGameID"};
  }
  void invoke(const std::string& method, const nlohmann::json& args,
              const platform::script::ScriptReply& reply) override;

 private:
  Hooks hooks_;
  KWRCTRenewedSubscription updates_;
};

}  // namespace tolvan
