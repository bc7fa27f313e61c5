/*
 * Answers a script's questions about one game's comment notifications from the hooks, and sends an
 * event with an empty body when they change, so the script has to ask again for the numbers.
 */
#include "scriptui/modules/KWRCTCommentManager.h"

#include "platform/script/ScriptConvert.h"
#include "scriptui/modules/KWRCTEventEmitter.h"

namespace tolvan {

using nlohmann::json;

KWRCTCommentManager::KWRCTCommentManager(std::weak_ptr<platform::script::ScriptBridge> bridge, Hooks hooks)
    : KWRCTModule(std::move(bridge)), hooks_(std::move(hooks)) {
  // Captures the weak bridge rather than the module.
  updates_.follow(lifetime_, hooks_.didUpdate, hooks_.didReInitSessionManagers,
                  [weak = bridge_] { send(weak, KWRCTEventEmitter::kNotifUnreadUpdated, json::object()); });
}

void KWRCTCommentManager::invoke(const std::string& method, const json& args,
                                 const platform::script::ScriptReply& reply) {
  // Both methods take the game ID first, so it is checked before the method is chosen.
  auto gameID = platform::script::toUInt32(arg(args, 0));
  if (!gameID) return reply.reject("error_params");
  if (method == "navigateToCommentNotifForGameID") {
    if (hooks_.navigateToCommentNotif) hooks_.navigateToCommentNotif(*gameID);
    return reply.resolve();
  }
  // Missing hooks read as no unread comments and nothing to show.
  reply.resolve(json{{"unreadCount", hooks_.unreadCount ? hooks_.unreadCount(*gameID) : 0},
                     {"showNotif", hooks_.shouldShowNotifs && hooks_.shouldShowNotifs(*gameID)}});
}

}  // namespace tolvan
