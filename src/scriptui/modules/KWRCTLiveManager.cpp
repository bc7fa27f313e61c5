/*
 * Turns follow changes into script events and play requests into view-queue blocks, neither of
 * which keeps the bridge alive.
 */
#include "scriptui/modules/KWRCTLiveManager.h"

#include "platform/script/ScriptBridge.h"
#include "platform/script/ScriptConvert.h"
#include "platform/script/ScriptUIManager.h"
#include "scriptui/modules/KWRCTEventEmitter.h"

namespace tolvan {

KWRCTLiveManager::KWRCTLiveManager(std::weak_ptr<platform::script::ScriptBridge> bridge, Hooks hooks)
    : KWRCTModule(std::move(bridge)), hooks_(std::move(hooks)) {
  // Captures the weak bridge rather than the module; lifetime_ ends the subscription with the
  // module.
  hooks_.didUpdateChannelFollow.subscribe(
      lifetime_, [weak = bridge_](const std::map<uint64_t, bool>& follows) {
        if (follows.empty()) return;
        send(weak, KWRCTEventEmitter::kChannelFollowUpdate,
             {{"follow", follows.begin()->second}, {"channelID", follows.begin()->first}});
      });
}

void KWRCTLiveManager::invoke(const std::string&, const nlohmann::json& args,
                              const platform::script::ScriptReply& reply) {
  auto channelID = platform::script::toUInt64(arg(args, 0));
  auto tag = platform::script::toInt32(arg(args, 1));
  if (!channelID) return reply.reject("error_params");
  // Resolving here tells the script only that the channel id was valid, not that anything plays.
  reply.resolve();
  // Without a thumbnail nothing plays.
  auto bridge = bridge_.lock();
  if (!tag || !bridge || !hooks_.playChannel) return;
  // After the view operations sent so far, so the tag names what the script drew.
  bridge->addUIBlock([play = hooks_.playChannel, id = *channelID,
                      tag = *tag](platform::script::ScriptUIManager& ui) { play(id, ui.viewForTag(tag)); });
}

}  // namespace tolvan
