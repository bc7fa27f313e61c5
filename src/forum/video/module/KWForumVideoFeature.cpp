/*
 * Connects the forum's video code to the running session by providing two ports: one makes
 * players, the other opens the picture-in-picture window and builds comment ids. Both objects hold
 * the session hub weakly and look up its managers at the time of each call, so neither keeps a
 * session alive. When the hub or a manager is gone, each call has its own fallback: an error, an
 * empty signal or default id parts.
 */
#include "forum/video/module/KWForumVideoFeature.h"

#include "forum/KWForumManager.h"
#include "forum/KWForumThreadObjectID.h"
#include "forum/video/KWForumVideoPlayerView.h"
#include "forum/video/KWForumVideoPresenter.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "live/pip/KWTVForumVideoPlayer.h"
#include "live/pip/KWTVStreamPlayObjects.h"
#include "net/KWServerConfigObj.h"
#include "shell/KWUIManager.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

// Players whose video's URL comes from the session's forum manager.
class KWForumVideoPlayerFactory : public KWTVForumVideoPlayerMaker {
 public:
  explicit KWForumVideoPlayerFactory(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}
  std::shared_ptr<KWTVForumVideoPlayer> makePlayer(const std::optional<KWForumVideo>& video,
                                                   bool showChooseResolution) override {
    // The closure captures its own weak hub and not this, so a player can still ask for its URL
    // after the factory is gone.
    std::weak_ptr<KWClientStream> weak = hub_;
    return KWForumVideoPlayerView::initWithForumVideo(
        video, showChooseResolution, [weak](const KWForumVideo& v) -> rx::Signal<std::string> {
          auto hub = weak.lock();
          auto forum = hub ? hub->manager<KWForumManager>() : nullptr;
          // A missing manager is reported as an error, so whoever waits for the URL sees a failure
          // and not a silent end.
          if (!forum) return rx::Signal<std::string>::error(KWErrorUtility::wrongResultError());
          return forum->hlsURLForForumVideo(v);
        });
  }

 private:
  std::weak_ptr<KWClientStream> hub_;
};

class KWForumVideoUIPresenter : public KWForumVideoPresenter {
 public:
  explicit KWForumVideoUIPresenter(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}
  rx::Signal<rx::Unit> presentPIPStreamPlay(std::shared_ptr<const KWTVStreamPlayObject> play) override {
    auto hub = hub_.lock();
    auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
    // Completes without a value and without an error, so having no UI manager is not a failure to
    // the caller.
    if (!ui) return rx::Signal<rx::Unit>::empty();
    return ui->presentPIPStreamPlay(std::move(play));
  }
  std::string commentObjectID(const KWForumThreadObjectID& thread) override {
    auto hub = hub_.lock();
    std::string region = hub ? hub->region() : std::string();
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    for (char& c : region) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
    const uint32_t game = ui ? ui->portalGameID().value_or(0) : 0;
    // Region "EU", game 7 and thread 42 give "eu_7_forum_42", or "eu_7_testforum_42" on the test
    // servers. Without a portal game the second part is 0. Comments are found by this id, so its
    // parts and their order must stay stable.
    return region + "_" + std::to_string(game) + "_" + (imServerUseTest() ? "testforum" : "forum") + "_" +
           std::to_string(thread.threadID());
  }

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace

void KWForumVideoFeature::install(const KWFeatureContext& context) {
  context.ports.provide<KWTVForumVideoPlayerMaker>(std::make_shared<KWForumVideoPlayerFactory>(context.hub));
  context.ports.provide<KWForumVideoPresenter>(std::make_shared<KWForumVideoUIPresenter>(context.hub));
}

}  // namespace tolvan
