/*
 * Answers the red dot questions by handing a list of ids to one hook, which tells whether any of
 * them shows. The event sent on a change has an empty body, so the script must ask again to learn
 * the new state.
 */
#include "scriptui/modules/KWRCTRedDotManager.h"

#include "scriptui/modules/KWRCTEventEmitter.h"

namespace tolvan {

using nlohmann::json;

KWRCTRedDotManager::KWRCTRedDotManager(std::weak_ptr<platform::script::ScriptBridge> bridge, Hooks hooks)
    : KWRCTModule(std::move(bridge)), hooks_(std::move(hooks)) {
  updates_.follow(lifetime_, hooks_.didUpdate, hooks_.didSetupUserSession,
                  [weak = bridge_] { send(weak, KWRCTEventEmitter::kRedDotUpdated, json::object()); });
}

void KWRCTRedDotManager::invoke(const std::string& method, const json&,
                                const platform::script::ScriptReply& reply) {
  if (method == "shouldShowGameDetailRedDotWithCallback") return reply.resolve(json{{"showRedDot", false}});
  if (method == "shouldShowChatRedDot") return reply.resolve(json{{"showRedDot", any({hooks_.chatID})}});
  if (method == "shouldShowMeRedDot")
    return reply.resolve(json{{"showRedDot", any({hooks_.fbTokenRefreshID, hooks_.accountStatusID})}});
  // The remaining case is the back button: the catalogue's games except the portal's own, plus the
  // account status. With portal 7 and catalogue 5, 7, 9, the ids asked are those of 5 and 9 and
  // accountStatusID.
  auto portal = hooks_.portalGameID ? hooks_.portalGameID() : std::nullopt;
  if (!portal) return reply.reject("error_params");
  std::vector<std::string> ids;
  if (hooks_.catalogueGameIDs && hooks_.gameRedDotID)
    for (auto id : hooks_.catalogueGameIDs())
      if (id != *portal) ids.push_back(hooks_.gameRedDotID(id));
  ids.push_back(hooks_.accountStatusID);
  reply.resolve(json{{"showRedDot", any(ids)}});
}

}  // namespace tolvan
