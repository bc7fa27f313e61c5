#pragma once
// The media of one forum thread in a fixed box: the video of its first
// attachment with a video thumbnail (a video-site link or an uploaded
// video), else a grid of its uploaded pictures ("image" attachments with an
// address that forms a URL, in order), else nothing. Both views fill the
// box; the video view lies above the grid. Reusable for another thread.
//
//   auto media = KWForumThreadAttachmentView::create(context.port<KWForumVideoPresenter>());
//   media->setThread(thread);

#include <memory>
#include <optional>

#include "forum/KWForumThread.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWForumThreadAttachmentImageView;
class KWForumThreadAttachmentVideoView;
class KWForumVideoPresenter;

class KWForumThreadAttachmentView : public platform::ui::View {
 public:
  // Its subviews follow theme changes.
  static std::shared_ptr<KWForumThreadAttachmentView> create(std::shared_ptr<KWForumVideoPresenter> presenter,
                                                             const platform::ui::Rect& frame = {});
  KWForumThreadAttachmentView(std::shared_ptr<KWForumThreadAttachmentImageView> grid,
                              std::shared_ptr<KWForumThreadAttachmentVideoView> video,
                              const platform::ui::Rect& frame = {});
  std::string className() const override { return "KWForumThreadAttachmentView"; }

  const std::optional<KWForumThread>& thread() const { return thread_; }
  void setThread(const KWForumThread& thread);
  void setUpAttachmentViews();
  void layoutSubviews() override;

  const std::shared_ptr<KWForumThreadAttachmentImageView>& imageAttachmentView() const { return grid_; }
  const std::shared_ptr<KWForumThreadAttachmentVideoView>& videoAttachmentView() const { return video_; }

 private:
  std::optional<KWForumThread> thread_;
  std::shared_ptr<KWForumThreadAttachmentImageView> grid_;
  std::shared_ptr<KWForumThreadAttachmentVideoView> video_;
};

}  // namespace tolvan
