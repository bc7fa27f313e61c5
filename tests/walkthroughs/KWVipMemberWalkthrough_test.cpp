// The VIP member page, walked as a person walks it, on an X server of the
// test's own so that WebKitGTK draws the page: in Vietnam (chosen on the
// region picker) My profile's last row opens the member site's page in the
// page screen, which comes with the sign-on cookie and names itself; back
// returns to My profile. In Singapore the row is not offered.
#include <gtest/gtest.h>

#include "devserver/DemoWebDocuments.h"
#include "devserver/RequestLog.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughRoads.h"
#include "fixtures/KWWalkthroughWebPages.h"
#include "platform/ui/InputDriver.h"
#include "profiles/screens/KWMyProfileViewController.h"
#include "web/screens/KWWebViewController.h"

namespace tolvan {
namespace {

class KWVipMemberWalkthroughTest : public testing::KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    if (!testing::startWalkthroughWebEngine()) GTEST_SKIP() << "no X server for the web engine";
  }
  KWMyProfileViewController* openMyProfile() {
    if (!roads_.openMeTab()) return nullptr;
    settle();
    if (!driver_->tapText("Demo")) return nullptr;
    return waitForTop<KWMyProfileViewController>();
  }

  testing::KWWalkthroughRoads roads_{hub_, [this] { return window(); }};
};

TEST_F(KWVipMemberWalkthroughTest, InVietnamMyProfilesVipRowOpensTheMemberPage) {
  launchSignedIn();
  ASSERT_TRUE(openMyProfile());
  EXPECT_FALSE(driver_->findByText("VIP Member"));  // Singapore: no such row
  ASSERT_TRUE(roads_.backToPortalHome());

  ASSERT_TRUE(roads_.chooseRegion("VN"));
  auto* mine = openMyProfile();
  ASSERT_TRUE(mine);
  ASSERT_TRUE(roads_.tapText("VIP Member"));
  auto* page = waitForTop<KWWebViewController>();
  ASSERT_TRUE(page);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return page->title() == devserver::DemoWebDocuments::kVipTitle &&
           page->provider()->engine()->picture() != nullptr;
  }));
  ASSERT_EQ(server().requestLog().count("GET", "/mobile"), 1u);
  const auto request = server().requestLog().last("GET", "/mobile");
  ASSERT_TRUE(request);
  const std::string host = request->header("Host").value_or("");
  EXPECT_EQ(host.substr(0, host.find(':')), "member-vn.tolvan.test");
  EXPECT_TRUE(request->cookies().count("sso_key"));
  EXPECT_FALSE(page->navBar()->title().empty());
  picture("web_vip_member");

  ASSERT_TRUE(roads_.tapBack());
  EXPECT_EQ(waitForTop<KWMyProfileViewController>(), mine);
}

}  // namespace
}  // namespace tolvan
