#pragma once
// How a comment composer is set up by whoever opens it: the limits of the
// text (in UTF-16 units, not words), the fixed reply tag, the draft that
// belongs to the writing, how many users may be tagged, and what Send does.
// The composers themselves send nothing; the send block does.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "comments/KWCommentDraft.h"
#include "comments/KWCommentRequestParams.h"

namespace platform::ui {
class View;
}

namespace tolvan {

class KWCommentCreateOpts {
 public:
  // The view in which the block shows its progress (may be null), and what to send.
  using SendBlock = std::function<void(const std::shared_ptr<platform::ui::View>& view,
                                       const KWCommentCreateParams& params)>;

  std::optional<KWCommentDraftID> draftID;
  uint64_t minWordLimit = 1;
  uint64_t maxWordLimit = 0;  // 0: no limit
  SendBlock sendBlock;
  std::optional<std::string> replyTag;  // shown as "@<tag>"
  uint64_t maxTags = 3;
};

using KWCommentCreateOptsPtr = std::shared_ptr<const KWCommentCreateOpts>;

}  // namespace tolvan
