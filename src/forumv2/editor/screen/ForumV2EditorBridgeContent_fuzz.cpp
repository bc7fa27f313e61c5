// What a forum page hands the editor through the script bridge, and stored
// content loaded into the editor. The input is one JSON object with the
// bridge's "forum_id", "thread_id", "payload" and "reply_to_post". The
// thread and post updates must decode or fail, never crash; a thread
// payload that decodes is loaded into an editor and built again: every
// placeholder of the rebuilt content names one of its attachments, in
// order, and a second load and build gives the same content.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include <nlohmann/json.hpp>

#include "forumv2/ForumV2BridgePayloads.h"
#include "forumv2/ForumV2ContentTemplate.h"
#include "forumv2/editor/ForumV2EditorUpdateAndPostLogics.h"
#include "forumv2/editor/screen/ForumV2EditorTestSupport.h"
#include "forumv2/editor/screen/ForumV2EditorViewController.h"
#include "platform/ui/FixedMetricTextMeasurer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMeasurer.h"

namespace {

using namespace tolvan;

const nlohmann::json& member(const nlohmann::json& o, const char* key) {
  static const nlohmann::json null;
  return o.is_object() && o.contains(key) ? o.at(key) : null;
}

// Placeholders must be 0, 1, 2, ... and fewer than the attachments.
void checkPlaceholders(const std::string& content, size_t attachments) {
  size_t next = 0;
  for (const auto& piece : tokeniseContentTemplate(content)) {
    if (piece.kind != ContentTemplatePiece::Kind::placeholder) continue;
    if (piece.value != std::to_string(next) || next >= attachments) std::abort();
    ++next;
  }
}

std::shared_ptr<ForumV2EditorViewController> editorFor(const ForumV2ThreadPayload& payload) {
  auto logic = std::make_shared<ForumV2EditorThreadUpdateByBridgeLogic>(
      KWScreenContext(), ForumV2EditorThreadUpdateByBridgeLogic::Args{1, 1, payload});
  auto editor = ForumV2EditorViewController::create(testing::forumV2EditorQuietContext(), logic,
                                                    defaultAttachmentTypes());
  editor->view()->setFrame({0, 0, 375, 667});
  editor->loadViewIfNeeded();
  return editor;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const platform::ui::ScopedTextMeasurer measurer(
      std::make_shared<platform::ui::FixedMetricTextMeasurer>());
  nlohmann::json input = nlohmann::json::parse(data, data + size, nullptr, false);
  if (input.is_discarded()) return 0;
  (void)forumV2PostPayloadFromBridgeUpdate(member(input, "payload"), member(input, "reply_to_post"));
  auto update = forumV2ThreadUpdateFromBridge(member(input, "forum_id"), member(input, "thread_id"),
                                              member(input, "payload"));
  if (!update.ok()) return 0;
  auto editor = editorFor(update.value().payload);
  auto built = editor->makeThreadPayload();
  if (!built.ok()) return 0;
  checkPlaceholders(built.value().content, built.value().attachments.size());
  auto again = editorFor(built.value());
  auto rebuilt = again->makeThreadPayload();
  if (!rebuilt.ok() || rebuilt.value().content != built.value().content) std::abort();
  return 0;
}
