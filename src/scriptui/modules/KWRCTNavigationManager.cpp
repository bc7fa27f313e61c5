/*
 * Maps each script method to one app hook. Hooks are optional: with one unset, the call does
 * nothing and still resolves.
 */
#include "scriptui/modules/KWRCTNavigationManager.h"

#include "platform/script/ScriptConvert.h"

namespace tolvan {

using nlohmann::json;

void KWRCTNavigationManager::invoke(const std::string& method, const json& args,
                                    const platform::script::ScriptReply& reply) {
  if (method == "exitModule") {
    if (hooks_.exitModule) hooks_.exitModule(platform::script::toString(arg(args, 0)).value_or(""));
  } else if (method == "presentLogin") {
    if (hooks_.sessionType && hooks_.sessionType() != 1 && hooks_.presentLoginForGuest)
      hooks_.presentLoginForGuest();
  } else if (method == "navigateToChat") {
    // The callback copies the login hook instead of capturing the module, so a failure reported
    // late does not depend on the module still existing.
    if (hooks_.navigateToChat)
      hooks_.navigateToChat([login = hooks_.presentLoginForGuest](bool wrongSession) {
        if (wrongSession && login) login();
      });
  } else if (method == "backButtonImgURLForDrawerChild") {
    auto url = hooks_.backButtonImageURL ? hooks_.backButtonImageURL() : std::nullopt;
    return reply.resolve(url ? json(*url) : json());
  } else if (method == "dismissLoadingInParentVC") {
    if (hooks_.dismissLoadingInParent) hooks_.dismissLoadingInParent();
  } else if (method == "pushComponent") {
    auto module = platform::script::toString(arg(args, 0));
    const auto& props = arg(args, 1);
    // Props may be left out or null, and then become an empty object; any other non-object is
    // rejected.
    if (!module || module->empty() || !(props.is_object() || props.is_null()))
      return reply.reject("error_params");
    if (hooks_.pushComponent)
      hooks_.pushComponent(*module, props.is_object() ? props : json::object(),
                           platform::script::toBool(arg(args, 2)).value_or(true));
  } else if (method == "popAnimated") {
    if (hooks_.popComponent) hooks_.popComponent(platform::script::toBool(arg(args, 0)).value_or(true));
  }
  // Reached by each branch that has not returned, and by an unknown method name, so the script's
  // call does not stay open.
  reply.resolve();
}

}  // namespace tolvan
