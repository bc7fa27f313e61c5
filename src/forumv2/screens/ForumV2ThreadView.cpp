/*
 * Turns a Forum V2 thread into the plain row values that the older forum's view draws, and adds a
 * poll badge to it. updateThreadContent() shows or hides the badge before it hands the row to
 * showRow(), and layoutBelowContent() then makes room only for a visible badge.
 */
#include "forumv2/screens/ForumV2ThreadView.h"

#include "forumv2/screens/ForumV2ThreadListVoteView.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWThemeManager.h"
#include "util/DateFormatting.h"

namespace tolvan {

// Registering takes a shared pointer to the view, which doesn't exist yet inside the constructor,
// so views should be made here.
std::shared_ptr<ForumV2ThreadView> ForumV2ThreadView::create(KWScreenContext context) {
  auto view = std::make_shared<ForumV2ThreadView>(context);
  view->configureTheme();
  kwRegisterThemeable(context, view);
  return view;
}

ForumV2ThreadView::ForumV2ThreadView(KWScreenContext context) : KWForumThreadView(std::move(context)) {
  voteView_ = ForumV2ThreadListVoteView::create();
  voteView_->setHidden(true);
  addSubview(voteView_);
}

ForumV2ThreadView::~ForumV2ThreadView() = default;

void ForumV2ThreadView::updateThreadContent(const ForumV2Thread& thread, const std::string& title,
                                            bool isSpecialUser, int64_t forumUserTagID, bool showUser,
                                            bool showViewComment) {
  threadContent_ = thread;
  // Both branches set the visibility, because a reused view may still show the poll of its last
  // thread.
  if (ForumV2ThreadHasVoteAttachment(thread)) {
    voteView_->setHidden(false);
    voteView_->configure(thread);
  } else {
    voteView_->setHidden(true);
  }
  KWForumThreadRow row;
  row.recommended = thread.stats.isRecommended;
  // Pictures still on the device (album, ad hoc) are no marker of a posted thread.
  for (const auto& a : thread.attachments) {
    row.hasPicture |= a.type() == ForumV2AttachmentType::remoteImage;
    row.hasLink |= a.type() == ForumV2AttachmentType::link;
  }
  row.markerGap = " ";
  row.timeText = formattedDateTimeForForumList(thread.updateTime);
  row.avatar = thread.author.avatar;
  row.ownerName = thread.author.name;
  row.viewText = std::to_string(thread.stats.viewCount);
  row.commentText = std::to_string(thread.stats.postCount);
  showRow(row, title, isSpecialUser, forumUserTagID, showUser, showViewComment);
}

// Returns where the next line starts. A hidden badge gives y back unchanged; a visible one at y 40
// fills 40 to 100, and the next line starts kRowGap below that.
double ForumV2ThreadView::layoutBelowContent(double y, double width) {
  if (voteView_->isHidden()) return y;
  voteView_->setFrame(platform::ui::Rect{kMargin, y, width, kVoteHeight});
  return y + kVoteHeight + kRowGap;
}

}  // namespace tolvan
