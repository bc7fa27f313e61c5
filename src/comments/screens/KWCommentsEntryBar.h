#pragma once
// What a comments view needs of the bar under its list: its height and the
// keyboard's, whether its input is open, the draft it holds, opening the
// input for a reply (with the reply's limit, tag, draft id and send block)
// or for the list's default target, closing it, and the colour under it.
// The composer's entry bar implements it; KWCommentsPlainEntryBar is the
// plain one the app uses until the composer is there.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "comments/KWComment.h"
#include "comments/KWCommentDraft.h"
#include "comments/KWCommentRequestParams.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWCommentsEntryBar;

class KWCommentEntryBarDelegate {
 public:
  virtual ~KWCommentEntryBarDelegate() = default;
  virtual void commentEntryBarRequireFrameChange(KWCommentsEntryBar& bar) = 0;
  virtual platform::ui::View* commentEntryBarNeedsPresentorView(KWCommentsEntryBar& bar) = 0;
  virtual void commentEntryBarRequireShowLoading(KWCommentsEntryBar& bar) = 0;
  virtual void commentEntryBarRequireHideLoading(KWCommentsEntryBar& bar) = 0;
  virtual void commentEntryBarShowSuccessHudWithText(KWCommentsEntryBar& bar, const std::string& text) = 0;
};

// How a reply input is opened: at most `maxWordLimit` characters, the "@name"
// tag of the reply answered, the draft it keeps, and what Send does (the
// view to show the HUD in and the composed text).
struct KWCommentReplyInputOpts {
  uint64_t maxWordLimit = 300;
  std::optional<std::string> replyTag;
  std::optional<KWCommentDraftID> draftID;
  std::function<void(platform::ui::View& view, KWCommentCreateParams params)> sendBlock;
};

class KWCommentsEntryBar : public platform::ui::View {
 public:
  std::weak_ptr<KWCommentEntryBarDelegate> delegate;

  // The object and the list's mode: type 0 comments of the object, 1 the
  // replies of `rootComment`; `mode` 1 shows favourite and share, 2 the input alone.
  virtual void updateWithCommentObjectID(const std::string& objectID, std::optional<uint64_t> forumID,
                                         uint32_t type, const KWCommentPtr& rootComment,
                                         const std::optional<std::string>& shareURL, uint32_t mode) = 0;
  virtual double requiredHeight() const = 0;
  virtual double keyboardH() const = 0;
  // 0 closed, 1 open.
  virtual uint32_t inputState() const = 0;
  virtual std::optional<KWCommentDraft> currentDraft() const = 0;
  virtual void toggleCommentInputWithOpts(const KWCommentReplyInputOpts& opts) = 0;
  virtual void toggleDefaultCommentInput() = 0;
  virtual void dismissActiveInput() = 0;
  virtual platform::Color currentBackgroundColor() const = 0;
};

}  // namespace tolvan
