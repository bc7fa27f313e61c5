#pragma once
// Forum videos in the window: the video's HLS address plays on the stream
// screen. Alone (KWTVForumVideoOnlyPIPProvider) it is a video-only window
// as tall as the screen allows, over a dimmed backdrop, without a bottom
// view; with a comment object (KWTVForumCommentPIPProvider) it is a
// standard window whose bottom strip stands where the thread's comments go
// (the comments view comes with the comment screens).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "live/pip/KWTVStreamScreenPIPProvider.h"

namespace tolvan {

class KWTVForumVideoPIPProvider : public KWTVStreamScreenPIPProvider {
 public:
  KWTVForumVideoPIPProvider(std::weak_ptr<KWTVPipViewProviderDelegate> delegate,
                            std::shared_ptr<KWTVManager> manager)
      : KWTVStreamScreenPIPProvider(std::move(delegate), std::move(manager)) {}
  void load() override;
  const std::optional<std::string>& video() const { return video_; }

 protected:
  std::optional<std::string> video_;
};

class KWTVForumVideoOnlyPIPProvider : public KWTVForumVideoPIPProvider {
 public:
  static std::shared_ptr<KWTVForumVideoOnlyPIPProvider> initWithForumVideo(
      const std::string& video, std::weak_ptr<KWTVPipViewProviderDelegate> delegate,
      std::shared_ptr<KWTVManager> manager);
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
      const std::string& commentObjectID, std::optional<uint64_t> forumID, std::optional<std::string> video,
      std::weak_ptr<KWTVPipViewProviderDelegate> delegate, std::shared_ptr<KWTVManager> manager);
  using KWTVForumVideoPIPProvider::KWTVForumVideoPIPProvider;
  std::string kind() const override { return "KWTVForumCommentPIPProvider"; }
  const std::string& commentObjectID() const { return commentObjectID_; }

 private:
  std::string commentObjectID_;
};

}  // namespace tolvan
