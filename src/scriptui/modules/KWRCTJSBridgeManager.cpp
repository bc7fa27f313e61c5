/*
 * Forwards one request object and turns the text that comes back into a resolved or rejected
 * reply.
 */
#include "scriptui/modules/KWRCTJSBridgeManager.h"

namespace tolvan {

void KWRCTJSBridgeManager::invoke(const std::string&, const nlohmann::json& args,
                                  const platform::script::ScriptReply& reply) {
  const auto& request = arg(args, 0);
  if (!request.is_object()) return reply.reject("error_params");
  const bool sent = send_ && send_(request, [reply](const std::string& answer) {
                      // Parsing without exceptions turns bad text into a discarded value, which is
                      // no object and so ends in "error_bridge".
                      auto parsed = nlohmann::json::parse(answer, nullptr, false);
                      if (parsed.is_object() && parsed.value("status", std::string()) == "success")
                        reply.resolve(parsed);
                      else
                        reply.reject("error_bridge");
                    });
  // Covers both a missing callback and one that returned false.
  if (!sent) reply.reject("error_unknown");
}

}  // namespace tolvan
