/*
 * Sorts an address by scheme first and lets invoke act on the result, so a refused address never
 * reaches a hook.
 */
#include "scriptui/modules/KWRCTOpenURLManager.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/URL.h"
#include "platform/script/ScriptConvert.h"

namespace tolvan {

using nlohmann::json;

KWRCTOpenURLManager::Kind KWRCTOpenURLManager::kindOfURL(const std::string& text) {
  // Whitespace anywhere refuses the text, even around an otherwise good address, as nothing is
  // trimmed.
  if (text.find_first_of(" \r\n\t") != std::string::npos) return Kind::Refused;
  auto url = platform::URL::parse(text);
  if (!url) return Kind::Refused;
  std::string scheme = url->scheme();
  // Lowercases a copy for comparison only; the hooks get the text as the script wrote it. The
  // unsigned char parameter keeps tolower defined for bytes above 127.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  if ((scheme == "http" || scheme == "https") && !url->host().empty()) return Kind::Web;
  if (scheme == "zub" || scheme == "tolvan" || scheme == "tolvankw") return Kind::App;
  return Kind::Refused;
}

void KWRCTOpenURLManager::invoke(const std::string& method, const json& args,
                                 const platform::script::ScriptReply& reply) {
  if (method == "openURL") {
    // A missing or non-text argument becomes the empty string and ends as "cannot_open_url".
    const auto text = platform::script::toString(arg(args, 0)).value_or("");
    switch (kindOfURL(text)) {
      case Kind::Web:
        if (hooks_.openWebPage) hooks_.openWebPage(text);
        return reply.resolve();
      case Kind::App:
        if (hooks_.openAppURL) hooks_.openAppURL(text);
        return reply.resolve();
      case Kind::Refused:
        return reply.reject("cannot_open_url");
    }
  }
  if (method == "openDeeplinkWithParams") {
    if (!arg(args, 0).is_object()) return reply.reject("error_params");
    if (hooks_.openDeeplink) hooks_.openDeeplink(arg(args, 0));
    return reply.resolve();
  }
  // Any other method name lands here and is treated as openGameAppStore; id 0 is rejected like a
  // missing one.
  auto gameID = platform::script::toUInt32(arg(args, 0));
  if (!gameID || *gameID == 0) return reply.reject("error_params");
  if (hooks_.openGame) hooks_.openGame(*gameID);
  reply.resolve();
}

}  // namespace tolvan
