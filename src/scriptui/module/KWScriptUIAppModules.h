#pragma once
// The native modules of each new bridge, with their hooks into the hub:
// the app-wide emitter, user, locale, theme, safe-area, capability,
// reachability, log and analytics modules, the navigation and link modules
// and the data modules.

#include <memory>

#include "platform/script/ScriptBridge.h"

namespace tolvan {

class KWClientStream;

void kwAddScriptUIAppModules(platform::script::ScriptBridgeModules& modules,
                             const std::weak_ptr<KWClientStream>& hub);

// KWScriptUILinkModules.cpp: navigation, links, red dots, videos.
void kwAddScriptUILinkModules(platform::script::ScriptBridgeModules& modules,
                              const std::weak_ptr<KWClientStream>& hub);
// KWScriptUIDataModules.cpp: games, web requests, live channels, comments, pull to refresh.
void kwAddScriptUIDataModules(platform::script::ScriptBridgeModules& modules,
                              const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
