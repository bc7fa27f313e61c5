#pragma once
// Forum videos in the window, on the forum video player (without a
// resolution choice). Alone (KWTVForumVideoOnlyPIPProvider) it is a
// video-only window as tall as the screen allows, over a dimmed backdrop,
// without a bottom view; with a comment object (KWTVForumCommentPIPProvider)
// it is a standard window with the thread's comments under the player (the
// pane the comments' module makes, `KWTVForumCommentsPaneMaker`): in
// landscape the pane keeps its draft and hides its entry bar, in portrait
// the bar comes back; its stop-auto-load flag reaches the player.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "live/pip/KWTVForumCommentsPane.h"
#include "live/pip/KWTVForumPlayerPIPProvider.h"

namespace tolvan {

class KWTVForumVideoPIPProvider : public KWTVForumPlayerPIPProvider {
 public:
  using KWTVForumPlayerPIPProvider::KWTVForumPlayerPIPProvider;
  // The player resolves the video itself when it is made.
  void load() override {}
  const std::optional<KWForumVideo>& video() const { return video_; }

 protected:
  std::optional<KWForumVideo> video_;
};

class KWTVForumVideoOnlyPIPProvider : public KWTVForumVideoPIPProvider {
 public:
  static std::shared_ptr<KWTVForumVideoOnlyPIPProvider> initWithForumVideo(
      const KWForumVideo& video, std::weak_ptr<KWTVPipViewProviderDelegate> delegate,
      std::shared_ptr<KWTVManager> manager, const std::shared_ptr<KWTVForumVideoPlayerMaker>& maker);
  using KWTVForumVideoPIPProvider::KWTVForumVideoPIPProvider;
  std::string kind() const override { return "KWTVForumVideoOnlyPIPProvider"; }
  std::optional<bool> shouldShowFullHeight() const override { return true; }
  std::shared_ptr<platform::ui::View> bottomView() const override { return emptyBottom_; }

 private:
  std::shared_ptr<platform::ui::View> emptyBottom_ = std::make_shared<platform::ui::View>();
};

class KWTVForumCommentPIPProvider : public KWTVForumVideoPIPProvider {
 public:
  static std::shared_ptr<KWTVForumCommentPIPProvider> initWithCommentObjectID(
      const std::string& commentObjectID, std::optional<uint64_t> forumID, std::optional<KWForumVideo> video,
      std::weak_ptr<KWTVPipViewProviderDelegate> delegate, std::shared_ptr<KWTVManager> manager,
      const std::shared_ptr<KWTVForumVideoPlayerMaker>& maker,
      const std::shared_ptr<KWTVForumCommentsPaneMaker>& commentsMaker);
  using KWTVForumVideoPIPProvider::KWTVForumVideoPIPProvider;
  std::string kind() const override { return "KWTVForumCommentPIPProvider"; }
  const std::string& commentObjectID() const { return commentObjectID_; }
  // What the comments pane was asked for (entry bar mode, share link).
  const KWTVForumCommentsPaneRequest& commentsRequest() const { return commentsRequest_; }
  const std::shared_ptr<KWTVForumCommentsPane>& commentsPane() const { return comments_; }

  void setStopAutoLoad(bool stop) override;
  std::optional<platform::Color> colorBottomSafeArea() const override;
  void tvPIPViewDidChangeOrientation(KWTVPIPView& window) override;
  // The viewing record of the play request (a clip opened from a match).
  std::shared_ptr<const KWAnalyticsModel> analyticsTimestampWithStart(platform::WallTime start) override;
  // The comments pane; the strip naming the video while there is none.
  std::shared_ptr<platform::ui::View> bottomView() const override;

 private:
  std::string commentObjectID_;
  KWTVForumCommentsPaneRequest commentsRequest_;
  std::shared_ptr<KWTVForumCommentsPane> comments_;
};

}  // namespace tolvan
