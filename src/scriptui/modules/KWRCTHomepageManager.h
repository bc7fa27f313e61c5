#pragma once
// "HomepageManager": plays a homepage or forum video of the portal in the
// picture-in-picture player, opening from the view the script names by tag.

#include <functional>
#include <optional>

#include "scriptui/modules/KWRCTModule.h"

namespace platform::ui {
class View;
}

namespace tolvan {

class KWRCTHomepageManager : public KWRCTModule {
 public:
  // The video's address, its comment object, the forum (none for 0) and the
  // view it opens from (null when the tag names none any more).
  using PlayForumVideo =
      std::function<void(const std::string& url, const std::string& commentObjectID,
                         std::optional<uint64_t> forumID, const std::shared_ptr<platform::ui::View>& from)>;
  KWRCTHomepageManager(std::weak_ptr<platform::script::ScriptBridge> bridge, PlayForumVideo play)
      : KWRCTModule(std::move(bridge)), play_(std::move(play)) {}
  std::string moduleName() const override { return "HomepageManager"; }
  std::vector<std::string> methodNames() const override {
    return {"didTapPlayHomepageVideo", "didTapPlayHomepageForumVideo"};
  }
  void invoke(const std::string& method, const nlohmann::json& args,
              const platform::script::ScriptReply& reply) override;

 private:
  PlayForumVideo play_;
};

}  // namespace tolvan
