/*
 * Chooses between two overlapping child views for one thread. setThread() stores the thread and
 * runs setUpAttachmentViews(), which first looks for an attachment with a video thumbnail and
 * gathers picture addresses only if there is none. The children load and draw by themselves; this
 * view sets their visibility, content and frames.
 */
#include "forum/video/KWForumThreadAttachmentView.h"

#include "forum/video/KWForumThreadAttachmentImageView.h"
#include "forum/video/KWForumThreadAttachmentVideoView.h"

namespace tolvan {

std::shared_ptr<KWForumThreadAttachmentView> KWForumThreadAttachmentView::create(
    std::shared_ptr<KWForumVideoPresenter> presenter, const platform::ui::Rect& frame) {
  return std::make_shared<KWForumThreadAttachmentView>(
      KWForumThreadAttachmentImageView::create(),
      KWForumThreadAttachmentVideoView::create(std::move(presenter)), frame);
}

KWForumThreadAttachmentView::KWForumThreadAttachmentView(
    std::shared_ptr<KWForumThreadAttachmentImageView> grid,
    std::shared_ptr<KWForumThreadAttachmentVideoView> video, const platform::ui::Rect& frame)
    : grid_(std::move(grid)), video_(std::move(video)) {
  setFrame(frame);
  grid_->setHidden(true);
  video_->setHidden(true);
  addSubview(grid_);
  addSubview(video_);
}

void KWForumThreadAttachmentView::setThread(const KWForumThread& thread) {
  thread_ = thread;
  setUpAttachmentViews();
}

void KWForumThreadAttachmentView::setUpAttachmentViews() {
  // Stands in when there is no thread or it has no attachment list, so both children end up
  // hidden.
  const std::vector<KWForumThreadAttachment> none;
  const auto& attachments = thread_ && thread_->attachments() ? *thread_->attachments() : none;
  for (const auto& attachment : attachments) {
    // The search covers the whole list before pictures count: for picture, video, link the video
    // is shown although the picture comes first.
    if (!attachment.videoThumbURL()) continue;
    video_->setHidden(false);
    grid_->setHidden(true);
    video_->setAttachment(attachment);
    video_->setThread(*thread_);
    return;
  }
  video_->setHidden(true);
  std::vector<platform::URL> pictures;
  for (const auto& attachment : attachments) {
    if (attachment.type != "image" || !attachment.imageURL) continue;
    // An address that does not parse is left out without a gap, so the grid counts only usable
    // pictures.
    if (auto url = platform::URL::parse(*attachment.imageURL)) pictures.push_back(*url);
  }
  grid_->setHidden(pictures.empty());
  // With no pictures the grid is merely hidden and keeps its former addresses; imageURLs() is then
  // not a sign of what is on screen.
  if (!pictures.empty()) grid_->setImageURLs(pictures);
}

void KWForumThreadAttachmentView::layoutSubviews() {
  View::layoutSubviews();
  grid_->setFrame(bounds());
  video_->setFrame(bounds());
}

}  // namespace tolvan
