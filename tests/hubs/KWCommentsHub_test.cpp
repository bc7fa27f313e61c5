// The comments as the app assembles them: after the demo account signs in
// through the app's entry point, the comment manager's first unread poll
// (at the messenger's launch) finds game 7's unread comment notifications
// on the devserver and sets the game's comment red dot; a reply with a
// picture chosen from the photo library reaches the file server and the
// comment service.
#include <gtest/gtest.h>

#include "comments/KWCommentManager.h"
#include "devserver/CommentService.h"
#include "devserver/DemoPhotoLibrary.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "notifications/KWRedDotManager.h"
#include "platform/photos/PhotoLibrary.h"
#include "rx/SignalTesting.h"

namespace tolvan::testing {
namespace {

class KWCommentsHubTest : public KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    auto comments = devserver::CommentService::of(server());
    ASSERT_TRUE(comments);
    comments->addDemo(devserver::kDemoUID);
  }
};

TEST_F(KWCommentsHubTest, TheFirstPollAfterTheDemoLoginSetsGameSevensCommentRedDot) {
  launchSignedIn();
  const std::string dot = KWRedDotManager::gameRedDotIDForGameID(7);
  ASSERT_TRUE(runUntil([&] {
    auto redDots = hub_->manager<KWRedDotManager>();
    return redDots && redDots->shouldShowRedDotWithId(dot);
  })) << "no red dot "
      << dot;
  auto comments = hub_->manager<KWCommentManager>();
  ASSERT_TRUE(comments);
  EXPECT_TRUE(comments->isPollingForUnread());
  auto record = comments->unreadCountByRegionForGameID(7);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->unreadCount, 5u);
  EXPECT_EQ(comments->unreadCountByRegionAfterRedDotForGameID(7), 5u);
  // The poll went to the comment service over TLS with the login's own key.
  auto request = server().requestLog().last("POST", "/api/notifications/game/unread/get/");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->service, "https");
  EXPECT_EQ(messenger().sessionKeyUser(request->cookies()["session_key"]), devserver::kDemoUID);
}

TEST_F(KWCommentsHubTest, AReplyCarriesAPictureChosenFromThePhotoLibrary) {
  auto& library = platform::photos::PhotoLibrary::shared();
  ASSERT_TRUE(devserver::writeDemoPhotoLibrary(library.folder()));
  launchSignedIn();
  auto snapshot = library.refresh();
  ASSERT_TRUE(snapshot);
  std::optional<std::string> photo;
  for (const auto& asset : snapshot->assets)
    if (asset.mediaType == platform::photos::PhotoLibraryMediaType::Image) {
      photo = asset.identifier;
      break;
    }
  ASSERT_TRUE(photo);
  auto service = devserver::CommentService::of(server());
  const uint64_t root = service->newestComment(devserver::CommentService::kDemoObjectID);
  ASSERT_NE(root, 0u);
  // The picker hands the library's asset, not a decoded picture.
  KWCommentCreateParams params;
  params.objectID = devserver::CommentService::kDemoObjectID;
  params.content = "From my album";
  params.images = {KWImageOrAsset::withAsset(*photo)};
  auto sent = rx::testing::wait(
      hub_->manager<KWCommentManager>()->requestCreateCommentReplyWithParamsCommentID(params, root),
      std::chrono::seconds(20));
  ASSERT_FALSE(sent.error) << sent.error->describe();
  auto request = server().requestLog().last("POST", "/api/comments/create/");
  ASSERT_TRUE(request);
  const auto attachments = request->json()["extra_data"]["attachments"];
  ASSERT_EQ(attachments.size(), 1u) << request->json().dump();
  EXPECT_EQ(attachments[0]["type"], "image");
  // The address is the file server's, of the file it now holds.
  const std::string url = attachments[0]["url"];
  const auto name = url.substr(url.rfind('/') + 1);
  EXPECT_NE(url.find("/download/"), std::string::npos) << url;
  EXPECT_TRUE(server().fileServer().file(name)) << url;
}

}  // namespace
}  // namespace tolvan::testing
