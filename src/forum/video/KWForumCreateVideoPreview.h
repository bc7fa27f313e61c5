#pragma once
// The thread editor's video box: the chosen trimmed video playing inline
// (Media's KWVideoPlayer, inset 3 inside a rounded frame with a 1-point
// "#0d8eff" border) with a play sign over it while it is not playing. A tap
// on the player pauses a playing video, else plays it; the sign follows the
// player's pause, resume and finish. The owner hides the box when nothing is
// chosen and may put its own controls into it.

#include <memory>
#include <optional>

#include "media/model/KWVideoTrimResult.h"
#include "media/player/KWVideoPlayer.h"
#include "platform/ui/View.h"

namespace platform::ui {
class ImageView;
}

namespace tolvan {

class KWForumCreateVideoPreview : public platform::ui::View, public KWVideoPlayerDelegate {
 public:
  static std::shared_ptr<KWForumCreateVideoPreview> initWithFrame(const platform::ui::Rect& frame);
  KWForumCreateVideoPreview();
  std::string className() const override { return "KWForumCreateVideoPreview"; }

  void updateWithVideoTrimResult(const std::optional<KWVideoTrimResult>& result);
  const std::optional<KWVideoTrimResult>& result() const { return result_; }
  void tappedVideoPlayer();

  void videoPlayerDidFinishPlayback(KWVideoPlayer&) override;
  void videoPlayerDidPausePlayback(KWVideoPlayer&) override;
  void videoPlayerDidResumePlayback(KWVideoPlayer&) override;

  void layoutSubviews() override;
  const std::shared_ptr<platform::ui::View>& editContainer() const { return editContainer_; }
  const std::shared_ptr<KWVideoPlayer>& videoPlayer() const { return videoPlayer_; }
  const std::shared_ptr<platform::ui::ImageView>& playOverlay() const { return playOverlay_; }

 private:
  void setUp();

  std::shared_ptr<platform::ui::View> editContainer_;
  std::shared_ptr<KWVideoPlayer> videoPlayer_;
  std::shared_ptr<platform::ui::ImageView> playOverlay_;
  std::optional<KWVideoTrimResult> result_;
};

}  // namespace tolvan
