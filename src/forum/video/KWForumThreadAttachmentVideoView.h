#pragma once
// A thread's video attachment as a thumbnail with a play sign; a tap opens
// the video in the picture-in-picture window with the thread's comments.
// Used by the thread's attachment view for the first attachment with a video
// thumbnail (a video-site link or an uploaded video).
//
// Thumbnails: setting an attachment clears the picture and loads its
// thumbnail and, for a video-site link, its high-quality one at the same
// time; the high-quality one wins whenever it arrives and is never replaced
// by the ordinary one. A picture is shown only if it belongs to the
// attachment shown now: each load is tagged with a count that every new
// attachment moves on, so a late picture of an earlier attachment (even one
// with the same address) never lands on the reused view.
//
// The view does not pass its touches on (a tap plays the video, not the row
// behind it), has a one-pixel border in the avatar theme's border colour and
// follows theme changes once made through create().

#include <cstdint>
#include <memory>
#include <optional>

#include "forum/KWForumThread.h"
#include "forum/KWForumThreadAttachment.h"
#include "forum/video/KWForumImageLoader.h"
#include "rx/Signal.h"
#include "ui/theme/KWThemeModule.h"
#include "ui/views/KWTouchableOpacity.h"

namespace platform::ui {
class ImageView;
}

namespace tolvan {

class KWForumVideoPresenter;
class KWTVForumViewPlayObject;

class KWForumThreadAttachmentVideoView : public KWTouchableOpacity, public KWThemeable {
 public:
  // A view registered with the theme manager.
  static std::shared_ptr<KWForumThreadAttachmentVideoView> create(
      std::shared_ptr<KWForumVideoPresenter> presenter, const platform::ui::Rect& frame = {});
  explicit KWForumThreadAttachmentVideoView(std::shared_ptr<KWForumVideoPresenter> presenter,
                                            const platform::ui::Rect& frame = {});
  std::string className() const override { return "KWForumThreadAttachmentVideoView"; }

  const std::optional<KWForumThread>& thread() const { return thread_; }
  void setThread(const KWForumThread& thread) { thread_ = thread; }
  const std::optional<KWForumThreadAttachment>& attachment() const { return attachment_; }
  void setAttachment(const KWForumThreadAttachment& attachment);
  bool hasHDThumb() const { return hasHDThumb_; }

  // The play request of a tap; none for an attachment that is no video.
  std::shared_ptr<KWTVForumViewPlayObject> playObject() const;
  void didTapView();

  // Tests hand in their own loader; the default is the web image manager's.
  void setImageLoader(KWForumImageLoader loader) { loader_ = std::move(loader); }

  void configureTheme() override;
  void layoutSubviews() override;

  const std::shared_ptr<platform::ui::ImageView>& videoThumb() const { return videoThumb_; }
  const std::shared_ptr<platform::ui::ImageView>& playIcon() const { return playIcon_; }

 private:
  void loadThumb(const platform::URL& url, bool hd);

  std::shared_ptr<KWForumVideoPresenter> presenter_;
  std::optional<KWForumThread> thread_;
  std::optional<KWForumThreadAttachment> attachment_;
  std::shared_ptr<platform::ui::ImageView> videoThumb_, playIcon_;
  bool hasHDThumb_ = false;
  uint64_t loadGeneration_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  KWForumImageLoader loader_ = kwForumWebImageLoader();
  rx::Subscription presenting_;
};

}  // namespace tolvan
