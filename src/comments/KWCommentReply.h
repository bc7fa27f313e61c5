#pragma once
// A reply under a comment. A reply that answers another reply carries that
// reply's author (`taggedName`, `taggedUserID`) and renders as a "@name"
// link before its own text: its full template gains "{{userTag}} " in front,
// and its scopes gain the "userTag" user once, on first read.

#include <memory>

#include "comments/KWCommentContent.h"
#include "platform/foundation/Result.h"

namespace tolvan {

class KWCommentReply;
using KWCommentReplyPtr = std::shared_ptr<KWCommentReply>;

class KWCommentReply : public KWCommentContent {
 public:
  static constexpr const char* kUserTagKey = "userTag";

  uint32_t type() const override { return 1; }
  std::optional<std::string> fullContentTemplate() const override;
  const KWCommentScopes& scopes() override;

  std::string taggedName;
  uint64_t taggedUserID = 0;
  uint64_t parentCommentID = 0;

  KWCommentReplyPtr copy() const { return std::make_shared<KWCommentReply>(*this); }

  // One reply object of the service; the error names the first key that failed.
  static platform::Result<KWCommentReplyPtr> fromJSON(const nlohmann::json& object);
  static platform::Result<std::vector<KWCommentReplyPtr>> arrayFromJSON(const nlohmann::json& value);
  nlohmann::json archive() const;
  static KWCommentReplyPtr unarchive(const nlohmann::json& archive);
};

}  // namespace tolvan
