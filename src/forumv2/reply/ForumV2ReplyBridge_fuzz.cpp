// The post-actions and create-reply requests as a forum page sends them
// through the script bridge, with the post they carry. A request must parse
// or be refused, never crash; a post is toggled back and forth (its count
// never below 0, back where it started after two toggles from a count of 2
// or more), its plain text is made, the dialog is laid out over it, and
// every result text made for the page reads back as the JSON it encodes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "forumv2/ForumV2BridgePayloads.h"
#include "forumv2/ForumV2Payloads.h"
#include "forumv2/reply/ForumV2PostActionsViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedMetricTextMeasurer.h"
#include "platform/ui/TextMeasurer.h"
#include "web/bridge/KWDiscoverJSBridgeParser.h"
#include "web/bridge/KWJSBridgeForumRequests.h"

namespace {

using namespace tolvan;

void checkResultText(const platform::Result<std::string>& text) {
  if (!text.ok()) return;  // a text that is not UTF-8: an error, not a reply
  auto parsed = nlohmann::json::parse(text.value(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("status")) std::abort();
}

void checkPost(KWJSBridgePost post) {
  const auto start = post;
  std::optional<std::vector<nlohmann::json>> attachments;
  if (post.attachments && post.attachments->is_array())
    attachments = post.attachments->get<std::vector<nlohmann::json>>();
  (void)plainTextOfBridgePost(post.content, attachments);
  for (int i = 0; i < 4; ++i) {
    post.toggleDislike();
    if (post.dislikeCount < 0 && start.dislikeCount >= 0) std::abort();
  }
  if (start.dislikeCount >= 2 && (post.dislikeCount != start.dislikeCount || post.disliked != start.disliked))
    std::abort();
  PostActionsResult result;
  result.disliked = post.disliked;
  result.reply = ForumV2ReplyCreateResponse{post.postID};
  checkResultText(bridgeResultText(result));
}

void checkDialog(const KWJSBridgeForumV2PostActionAlert& request) {
  auto dialog = ForumV2PostActionsViewController::create(KWScreenContext(), request);
  dialog->view()->setFrame({0, 0, 375, 667});
  dialog->loadViewIfNeeded();
  dialog->view()->layoutIfNeeded();
  const auto& d = dialog->dialogView()->frame();
  if (!(d.width() > 0) || dialog->replyBtn()->frame().maxX() > d.width()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const platform::ui::ScopedTextMeasurer measurer(
      std::make_shared<platform::ui::FixedMetricTextMeasurer>());
  auto request = KWDiscoverJSBridgeParser::requestFromString(
      std::string_view(reinterpret_cast<const char*>(data), size));
  if (!request) return 0;
  if (request->typeKey() == KWJSBridgeForumV2PostActionAlert::kTypeKey) {
    const auto& alert = static_cast<const KWJSBridgeForumV2PostActionAlert&>(*request);
    if (alert.post) checkPost(*alert.post);
    checkDialog(alert);
  } else if (request->typeKey() == KWJSBridgeForumV2CreateReply::kTypeKey) {
    const auto& reply = static_cast<const KWJSBridgeForumV2CreateReply&>(*request);
    if (reply.post) checkPost(*reply.post);
    const uint64_t id = reply.post ? reply.post->postID : 0;
    const auto result = makeCreateReplyResult(ForumV2ReplyCreateResponse{id});
    if ((id == 0) != (result.status == "failed")) std::abort();
    checkResultText(bridgeResultText(result));
  }
  return 0;
}
