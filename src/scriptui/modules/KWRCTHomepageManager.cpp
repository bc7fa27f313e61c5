/*
 * Reads a video tap from the script and plays it once the tapped view can be looked up.
 */
#include "scriptui/modules/KWRCTHomepageManager.h"

#include "platform/script/ScriptBridge.h"
#include "platform/script/ScriptConvert.h"
#include "platform/script/ScriptUIManager.h"

namespace tolvan {

void KWRCTHomepageManager::invoke(const std::string& method, const nlohmann::json& args,
                                  const platform::script::ScriptReply& reply) {
  // Answered before the arguments are read, so the script is not told when a bad one stops the
  // video.
  reply.resolve();
  auto url = platform::script::toString(arg(args, 0));
  auto object = platform::script::toString(arg(args, 1));
  auto tag = platform::script::toInt32(arg(args, 2));
  std::optional<uint64_t> forumID;
  if (method == "didTapPlayHomepageForumVideo") {
    forumID = platform::script::toUInt64(arg(args, 3));
    if (forumID && *forumID == 0) forumID.reset();
  }
  auto bridge = bridge_.lock();
  if (!url || url->empty() || !object || object->empty() || !tag || !bridge || !play_) return;
  // Tags are resolved in a UI block, which may outlast this call, so it owns copies of everything.
  bridge->addUIBlock([play = play_, url = *url, object = *object, forumID,
                      tag = *tag](platform::script::ScriptUIManager& ui) {
    play(url, object, forumID, ui.viewForTag(tag));
  });
}

}  // namespace tolvan
