// The avatar change as the hub wires it: the picture goes to the devserver's
// file server as an avatar (with its 160 x 160 thumbnail), the file becomes
// the avatar id through the user manager, the directory keeps it, and the
// account's buddy hears the new full info without asking.
#include <gtest/gtest.h>

#include "devserver/DevServer.h"
#include "devserver/FileServer.h"
#include "fixtures/KWTwoAccountHubTestFixture.h"
#include "media/KWFileClientManager.h"
#include "media/screens/KWAvatarChangeFlow.h"
#include "net/KWServerConfigObj.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "rx/SignalTesting.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"

namespace tolvan::testing {
namespace {

using namespace std::chrono_literals;

class KWAvatarChangeHubTest : public KWTwoAccountHubTest {
 protected:
  void SetUp() override {
    KWTwoAccountHubTest::SetUp();
    devserver::UserDirectory::Account alice;
    alice.buddies = {{.uid = kBob}};
    directory_.setAccount(kAlice, alice);
    devserver::UserDirectory::Account bob;
    bob.buddies = {{.uid = kAlice}};
    directory_.setAccount(kBob, bob);
  }
};

TEST_F(KWAvatarChangeHubTest, TheUploadedAvatarIsStoredAndTheBuddyHearsIt) {
  alice_ = logIn("alice");
  bob_ = logIn("bob");
  ASSERT_TRUE(alice_ && bob_);
  // Bob knows Alice as she was.
  ASSERT_TRUE(waitFor([&] { return bob_->manager<KWUserManager>()->userVMForUserID(kAlice) != nullptr; }));
  const auto& login = alice_->manager<KWLoginManager>();
  login->serverConfig()->updateWithDictionary({{"fileServer", server().httpsBaseURL()}});
  login->setupSessionKey("web-key", platform::clock().now() + 1h);
  server().fileServer().setRequiredToken("web-key");

  auto picture = platform::ui::Image::solid(platform::ui::Color::rgb255(200, 80, 40), {175, 175}, 2);
  auto r = rx::testing::wait(KWAvatarChangeFlow::uploadAvatar(alice_, picture), 20s);
  ASSERT_FALSE(r.error) << r.error->describe();

  auto stored = directory_.user(kAlice);
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->avatarID.size(), 32u);
  std::string name;
  static const char kHex[] = "0123456789abcdef";
  for (unsigned char c : stored->avatarID) name += {kHex[c >> 4], kHex[c & 15]};
  auto thumb = server().fileServer().file(name + "_tn");
  ASSERT_TRUE(thumb);
  auto decoded = platform::ui::decodeImage(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(thumb->data()), thumb->size()));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->pixelWidth(), 160);
  EXPECT_EQ(decoded->pixelHeight(), 160);

  const std::vector<uint8_t> expected(stored->avatarID.begin(), stored->avatarID.end());
  auto mine = alice_->currentUserVM();
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->avatarId, expected);
  ASSERT_TRUE(waitFor([&] {
    auto seen = bob_->manager<KWUserManager>()->userVMForUserID(kAlice);
    return seen && seen->avatarId == expected;
  }));
}

}  // namespace
}  // namespace tolvan::testing
