// The profile route: the signed-in user's own id opens the own profile
// without a fetch; another id is fetched afresh and opens the friend
// profile; a failed fetch passes its error on and pushes nothing.

#include <gtest/gtest.h>

#include "platform/ui/NavigationController.h"
#include "ports/KWProfileRoutes.h"
#include "profiles/module/KWProfileRouteMakers.h"
#include "profiles/screens/KWFriendProfileViewController.h"
#include "profiles/screens/KWMyProfileViewController.h"
#include "profiles/screens/KWProfileScreenTestSupport.h"
#include "rx/SignalTesting.h"
#include "shell/KWUIUserSources.h"
#include "shell/UIManagerTestFixture.h"
#include "store/KWUserVM.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

class KWProfileRoutesTest : public testing::UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    // The profile screens read their services from the hub; here they do nothing.
    hub->ports().provide<KWProfileScreenServices>(std::make_shared<testing::KWProfileScreenTestServices>());
  }
};

TEST_F(KWProfileRoutesTest, TheUsersOwnProfileWithoutAFetchAndOthersFetchedAfresh) {
  kwAddProfileRoutes(ui->routes(), hub);
  std::vector<std::vector<uint64_t>> fetched;
  std::optional<platform::Error> fetchError;
  auto current = std::make_shared<KWUserVM>();
  KWUIUserSources sources;
  sources.currentUserVM = [&] { return current; };
  sources.updatedFullInfoUserVMsForUserIDs = [&](const std::vector<uint64_t>& ids) {
    fetched.push_back(ids);
    if (fetchError) return rx::Signal<std::vector<std::shared_ptr<KWUserVM>>>::error(*fetchError);
    auto user = std::make_shared<KWUserVM>();
    user->userId = ids.front();
    return rx::Signal<std::vector<std::shared_ptr<KWUserVM>>>::just({user});
  };
  ui->setUserSources(sources);
  resetIn(KWSessionTypeUser);  // user 7
  auto top = [&] { return ui->frontMostNavigationController()->topViewController(); };

  rx::testing::Recorder<rx::Unit> own(ui->navigate(kKWUserProfileRoute, {.userID = 7}));
  settle();
  EXPECT_TRUE(dynamic_cast<KWMyProfileViewController*>(top()));
  EXPECT_TRUE(fetched.empty());
  EXPECT_EQ(own->values.size(), 1u);
  rx::testing::Recorder<rx::Unit> other(ui->navigate(kKWUserProfileRoute, {.userID = 8}));
  settle();
  auto* profile = dynamic_cast<KWFriendProfileViewController*>(top());
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->user()->userId, 8u);
  EXPECT_EQ(fetched, std::vector<std::vector<uint64_t>>{{8}});
  EXPECT_EQ(other->values.size(), 1u);
  fetchError = KWErrorUtility::wrongResultError();
  rx::testing::Recorder<rx::Unit> failed(ui->navigate(kKWUserProfileRoute, {.userID = 9}));
  settle();
  ASSERT_TRUE(failed->error);
  EXPECT_EQ(failed->error->code(), KWErrorUtility::wrongResultError().code());
  EXPECT_EQ(top(), profile);
}

}  // namespace
}  // namespace tolvan
