#pragma once
// "LiveManager": plays a live channel in the picture-in-picture player,
// opening from the thumbnail the script names by its view tag, and sends
// "ChannelFollowUpdate" {"follow", "channelID"} through the app-wide emitter
// for every follow change.

#include <functional>
#include <map>

#include "rx/Signal.h"
#include "scriptui/modules/KWRCTModule.h"

namespace platform::ui {
class View;
}

namespace tolvan {

class KWRCTLiveManager : public KWRCTModule {
 public:
  struct Hooks {
    // The thumbnail's view, when the tag still names one.
    std::function<void(uint64_t channelID, const std::shared_ptr<platform::ui::View>& thumbnail)> playChannel;
    // Channel id to its new follow state.
    rx::Signal<std::map<uint64_t, bool>> didUpdateChannelFollow =
        rx::Signal<std::map<uint64_t, bool>>::never();
  };
  KWRCTLiveManager(std::weak_ptr<platform::script::ScriptBridge> bridge, Hooks hooks);
  std::string moduleName() const override { return "LiveManager"; }
  std::vector<std::string> methodNames() const override { return {"didTapPlayChannel"}; }
  void invoke(const std::string& method, const nlohmann::json& args,
              const platform::script::ScriptReply& reply) override;

 private:
  Hooks hooks_;
};

}  // namespace tolvan
