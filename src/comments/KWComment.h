#pragma once
// A top-level comment on a commentable object, with the replies fetched so
// far (`replyComments`, in server order, unique by reply id) and the ones a
// list shows under it (`topReplyComments`). A comment that maps from JSON
// re-parents its replies; its following of the manager's updates is
// KWCommentUpdates.

#include <memory>
#include <vector>

#include "comments/KWCommentReply.h"
#include "platform/foundation/Result.h"

namespace tolvan {

class KWComment;
using KWCommentPtr = std::shared_ptr<KWComment>;

class KWComment : public KWCommentContent {
 public:
  uint32_t type() const override { return 0; }
  std::optional<std::string> fullContentTemplate() const override { return contentTemplate; }

  uint64_t totalCommentReplyCount = 0;
  std::vector<KWCommentReplyPtr> replyComments;
  std::vector<KWCommentReplyPtr> topReplyComments;
  // How many of the replies have been fetched (2 with a list, +20 per page).
  uint64_t fetchedOffset = 0;

  // Each reply replaces the one with its id in place, or is appended; then it
  // belongs to this comment.
  void insertCommentReplyArr(const std::vector<KWCommentReplyPtr>& replies);
  // Takes the replies of a newer copy of this comment: all of them when the
  // copy holds at least as many as are loaded here, else each in place (or
  // appended), so that replies paged in beyond the copy's first ones stay.
  void takeRepliesOfNewerCopy(const std::vector<KWCommentReplyPtr>& newer);
  // Removes the reply with that id; whether one was there.
  bool removeCommentReply(uint64_t replyID);
  // The validation step: every reply's parent is this comment.
  void reparentReplies();

  // A shallow copy: the same reply objects in new lists.
  KWCommentPtr copy() const { return std::make_shared<KWComment>(*this); }

  // One comment object of the service (reply lists included; a reply that
  // fails fails the comment), re-parented.
  static platform::Result<KWCommentPtr> fromJSON(const nlohmann::json& object);
  // A failed element fails the whole array.
  static platform::Result<std::vector<KWCommentPtr>> arrayFromJSON(const nlohmann::json& value);
  nlohmann::json archive() const;
  // Null when the archive does not read.
  static KWCommentPtr unarchive(const nlohmann::json& archive);
};

}  // namespace tolvan
