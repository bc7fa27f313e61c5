/*
 * Answers the script first, then queues a block in which the UI manager looks up the tag and the
 * hooks act on the scroll view found. The reply therefore never tells whether a control was added
 * or its loading ended.
 */
#include "scriptui/modules/KWRCTPullToRefreshManager.h"

#include "platform/script/ScriptBridge.h"
#include "platform/script/ScriptConvert.h"
#include "platform/script/ScriptUIManager.h"
#include "platform/ui/ScrollView.h"

namespace tolvan {

void KWRCTPullToRefreshManager::invoke(const std::string& method, const nlohmann::json& args,
                                       const platform::script::ScriptReply& reply) {
  auto tag = platform::script::toInt32(arg(args, 0));
  reply.resolve();
  auto bridge = bridge_.lock();
  if (!tag || !bridge) return;
  // Any method name other than the add one is handled as the end of loading.
  const bool adding = method == "addPullToRefreshToScrollViewTag";
  const bool animated = platform::script::toBool(arg(args, 1)).value_or(true);
  bridge->addUIBlock(
      [hooks = hooks_, weak = bridge_, tag = *tag, adding, animated](platform::script::ScriptUIManager& ui) {
        if (ui.componentForTag(tag) != "ScrollView") return;
        auto scroll = std::dynamic_pointer_cast<platform::ui::ScrollView>(ui.viewForTag(tag));
        if (!scroll) return;
        if (!adding) {
          if (hooks.endLoading) hooks.endLoading(*scroll, animated);
          return;
        }
        if (!hooks.add || (hooks.has && hooks.has(*scroll))) return;
        hooks.add(*scroll, [weak, tag] { send(weak, kTriggeredEvent, {{"tag", tag}}); });
      });
}

}  // namespace tolvan
