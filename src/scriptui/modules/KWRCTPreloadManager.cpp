/*
 * Filters the script's list down to web addresses and hands them over in one batch. The reply
 * resolves once the callback returns and carries no word of how the loading went, nor of addresses
 * dropped.
 */
#include "scriptui/modules/KWRCTPreloadManager.h"

#include "scriptui/modules/KWRCTOpenURLManager.h"

namespace tolvan {

void KWRCTPreloadManager::invoke(const std::string&, const nlohmann::json& args,
                                 const platform::script::ScriptReply& reply) {
  const auto& list = arg(args, 0);
  if (!list.is_array()) return reply.reject("error_params");
  std::vector<std::string> urls;
  for (const auto& item : list) {
    // The cap counts accepted addresses, not items looked at: 70 items of which 10 are not web
    // addresses pass on 60.
    if (urls.size() >= kMaxURLs) break;
    if (item.is_string() &&
        KWRCTOpenURLManager::kindOfURL(item.get<std::string>()) == KWRCTOpenURLManager::Kind::Web)
      urls.push_back(item.get<std::string>());
  }
  if (preload_ && !urls.empty()) preload_(urls);
  reply.resolve();
}

}  // namespace tolvan
