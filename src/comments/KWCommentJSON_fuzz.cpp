// Arbitrary reply bodies through the comment and notification readers, and
// arbitrary text through the object id parser. Reading gives a model or an
// error, never a crash; a mapped comment archives and reads back with the
// same ids.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "comments/KWComment.h"
#include "comments/KWCommentNotification.h"
#include "comments/KWCommentNotificationUnread.h"
#include "comments/KWCommentObjectID.h"
#include "comments/KWCommentThreadStats.h"
#include "platform/foundation/BoundedJSON.h"

using namespace tolvan;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The object id parser and its gate.
  (void)comment_region(text);
  (void)comment_appID(text);
  (void)comment_resourceType(text);
  (void)comment_resourceID(text);
  if (kwIsWellFormedCommentObjectID(text) && !comment_appID(text)) std::abort();

  auto parsed = platform::parseBoundedJSON(text);
  if (!parsed) return 0;
  const nlohmann::json& reply = *parsed;
  if (auto list = KWComment::arrayFromJSON(
          reply.is_object() && reply.contains("comment_list") ? reply["comment_list"] : reply)) {
    for (const auto& c : *list) {
      (void)c->fullContentTemplate();
      (void)c->scopes();
      for (const auto& r : c->replyComments) {
        (void)r->fullContentTemplate();
        (void)r->scopes();
      }
      auto back = KWComment::unarchive(c->archive());
      if (!back || back->commentID != c->commentID || back->replyComments.size() != c->replyComments.size())
        std::abort();  // what we write we must read
    }
  }
  (void)KWCommentThreadStats::fromJSON(reply);
  (void)KWCommentNotificationUnread::fromJSON(reply);
  (void)KWCommentNotificationUnreadByGame::listFromReply(reply);
  if (auto notifications = KWCommentNotification::listFromReply(reply)) {
    const KWCommentNotificationColors colors{platform::Color::black(), platform::Color::gray(),
                                             platform::Color::blue()};
    for (auto& n : *notifications) {
      (void)n.stringFromType();
      (void)n.attributedStringFromType(colors);
    }
  }
  return 0;
}
