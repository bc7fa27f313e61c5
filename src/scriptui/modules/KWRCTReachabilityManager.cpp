/*
 * Forwards each value of the reachability signal to the script as an event, and answers the query
 * by asking the hook at that moment, so no state is cached here.
 */
#include "scriptui/modules/KWRCTReachabilityManager.h"

#include "scriptui/modules/KWRCTEventEmitter.h"

namespace tolvan {

KWRCTReachabilityManager::KWRCTReachabilityManager(std::weak_ptr<platform::script::ScriptBridge> bridge,
                                                   Hooks hooks)
    : KWRCTModule(std::move(bridge)), hooks_(std::move(hooks)) {
  hooks_.didChangeReachability.subscribe(lifetime_, [weak = bridge_](const bool& reachable) {
    send(weak, KWRCTEventEmitter::kReachabilityChange, {{"reachability", reachable}});
  });
}

void KWRCTReachabilityManager::invoke(const std::string&, const nlohmann::json&,
                                      const platform::script::ScriptReply& reply) {
  // Without the hook the answer is false, the same as for no network.
  reply.resolve({{"reachability", hooks_.isReachable ? hooks_.isReachable() : false}});
}

}  // namespace tolvan
