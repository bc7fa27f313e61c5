// The forum videos as the app assembles them: the hub's player maker plays an
// uploaded video (the service's MP4) and a video-site video (through the
// forum manager's stream lookup, the recorded path of the video site, which
// the video channel provides: without it the player fails) from the
// devserver, and the presenter names a thread's comments.
#include <string_view>

#include <gtest/gtest.h>

#include "app/KWAppFeatures.h"

#include "fixtures/KWTwoAccountHubTestFixture.h"
#include "forum/KWForumThreadObjectID.h"
#include "forum/video/KWForumVideoPlayerView.h"
#include "forum/video/KWForumVideoPresenter.h"
#include "hub/KWClientStream.h"
#include "live/pip/KWTVForumVideoPlayer.h"
#include "platform/media/HLSPlayer.h"

namespace tolvan {
namespace {

bool forumVideoHubListsFeature(std::string_view name) {
  for (const auto& feature : makeAppFeatures())
    if (feature->name() == name) return true;
  return false;
}

class KWForumVideoHubTest : public testing::KWTwoAccountHubTest {
 protected:
  // Plays `video` on a player from the hub's maker until a picture shows.
  std::shared_ptr<KWForumVideoPlayerView> play(const KWForumVideo& video) {
    auto player = std::dynamic_pointer_cast<KWForumVideoPlayerView>(
        alice_->ports().get<KWTVForumVideoPlayerMaker>()->makePlayer(video, false));
    EXPECT_TRUE(player);
    if (!player) return nullptr;
    player->setFrame({{0, 0}, {375, 234}});
    EXPECT_TRUE(runUntil([&] {
      if (player->isError() || (player->player() && player->player()->framesShown() > 0)) return true;
      if (loop().pendingTaskCount() == 0) advance(std::chrono::milliseconds(50));
      return false;
    }));
    return player;
  }
};

TEST_F(KWForumVideoHubTest, UploadedAndVideoSiteVideosPlayThroughTheForumManager) {
  alice_ = logIn("alice");
  auto uploaded = play(KWForumVideo::videoWithURL("https://api.devserver.test/video/clip.mp4"));
  ASSERT_TRUE(uploaded);
  ASSERT_FALSE(uploaded->isError());
  EXPECT_EQ(uploaded->hlsURL(), "https://api.devserver.test/video/clip.mp4");
  EXPECT_EQ(uploaded->player()->videoSize().height, 360);
  EXPECT_TRUE(uploaded->player()->seekable());

  // A video site's stream comes from the video channel; an app without it
  // plays none (the player fails rather than opening anything).
  auto site = play(KWForumVideo::videoWithURL("https://youtu.be/dQw4w9WgXcQ"));
  ASSERT_TRUE(site);
  if (!forumVideoHubListsFeature("videochannel")) {
    EXPECT_TRUE(site->isError());
  } else {
    ASSERT_FALSE(site->isError());
    ASSERT_TRUE(site->hlsURL());
    EXPECT_NE(site->hlsURL()->find("/vod/dQw4w9WgXcQ/"), std::string::npos) << *site->hlsURL();
  }

  // A stream address the forum does not play (not a web address) fails the player.
  auto local = play(KWForumVideo::initWithStreamURL("file:///etc/hostname", std::nullopt));
  ASSERT_TRUE(local);
  EXPECT_TRUE(local->isError());

  auto presenter = alice_->ports().get<KWForumVideoPresenter>();
  const std::string id = presenter->commentObjectID(KWForumThreadObjectID(101, 88, false));
  EXPECT_TRUE(id.ends_with("_forum_88")) << id;
}

}  // namespace
}  // namespace tolvan
