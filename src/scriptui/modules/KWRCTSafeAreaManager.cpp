/*
 * Reads the portal's insets from the hook on each call and tells the script of changes by an event
 * with an empty body, so the script has to call again for the new values.
 */
#include "scriptui/modules/KWRCTSafeAreaManager.h"

#include "scriptui/modules/KWRCTEventEmitter.h"

namespace tolvan {

KWRCTSafeAreaManager::KWRCTSafeAreaManager(std::weak_ptr<platform::script::ScriptBridge> bridge, Hooks hooks)
    : KWRCTModule(std::move(bridge)), hooks_(std::move(hooks)) {
  hooks_.didUpdate.subscribe(lifetime_, [weak = bridge_](const rx::Unit&) {
    send(weak, KWRCTEventEmitter::kSafeAreaInsetsUpdated, nlohmann::json::object());
  });
}

void KWRCTSafeAreaManager::invoke(const std::string&, const nlohmann::json&,
                                  const platform::script::ScriptReply& reply) {
  // A missing hook and a portal that is not shown end in the same rejection.
  auto insets = hooks_.portalSafeAreaInsets ? hooks_.portalSafeAreaInsets() : std::nullopt;
  if (!insets) return reply.reject("error_invalid_stack");
  reply.resolve(
      {{"top", (*insets)[0]}, {"left", (*insets)[1]}, {"bottom", (*insets)[2]}, {"right", (*insets)[3]}});
}

}  // namespace tolvan
