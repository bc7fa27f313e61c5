#include "app/KWZeltScreenHooks.h"

#include <nlohmann/json.hpp>

#include "app/core/KWClientStream.h"
#include "platform/foundation/Configuration.h"
#include "videochannel/KWZeltManager.h"
#include "videochannel/screens/KWZeltHostView.h"
#include "videochannel/screens/KWZeltViewController.h"

namespace tolvan {

std::shared_ptr<platform::ui::View> makeZeltNativeView(const std::weak_ptr<KWClientStream>& weak) {
  auto host = std::make_shared<KWZeltHostView>(
      [weak](const KWZeltOpts& opts) -> std::shared_ptr<KWZeltViewController> {
        auto hub = weak.lock();
        return KWZeltViewController::initWithOpts(opts, hub ? hub->managerZelt() : nullptr);
      });
  auto configuration = platform::Configuration::current();
  auto setting = [&](const char* key, const char* fallback) {
    return configuration ? configuration->string(key, fallback) : std::string(fallback);
  };
  // The portal page (the script UI's stand-in) lays the view out above its
  // tab bar, so nothing needs to be kept free at the bottom.
  host->setOpts({{"theme", 1},
                 {"bottomInset", 0},
                 {"channelID", setting("videoChannel.channelID", "UCdemoEsportsChannel000")},
                 {"gameAlias", setting("videoChannel.gameAlias", "demo")}});
  return host;
}

}  // namespace tolvan
