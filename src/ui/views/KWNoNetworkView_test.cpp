// The no-network placeholder: its text follows reachability, the refresh
// button reaches the delegate (and only logs without one), its widths.
#include <gtest/gtest.h>

#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/views/KWNoNetworkView.h"
#include "ui/views/KWPopupTestFixture.h"

namespace tolvan {
namespace {

using platform::net::NetworkStatus;

class Retry : public KWNoNetworkViewDelegate {
 public:
  int taps = 0;
  void networkViewDidTapDone(KWNoNetworkView&) override { ++taps; }
};

class KWNoNetworkViewTest : public testing::PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    previous = platform::net::Reachability::shared();
    reachability = std::make_shared<platform::net::ManualReachability>(NetworkStatus::NotReachable);
    platform::net::Reachability::setShared(reachability);
  }
  void TearDown() override {
    platform::net::Reachability::setShared(previous);
    PopupTest::TearDown();
  }
  std::shared_ptr<platform::net::Reachability> previous;
  std::shared_ptr<platform::net::ManualReachability> reachability;
};

TEST_F(KWNoNetworkViewTest, TextFollowsReachabilityAndRetryReachesTheDelegate) {
  auto view = KWNoNetworkView::create({0, 0, 320, 400});
  root->view()->addSubview(view);
  EXPECT_EQ(view->noNetwork()->text(), localizedPhraseForKey("hud_process_request_error"));
  reachability->setStatus(NetworkStatus::ReachableViaWiFi);
  EXPECT_EQ(view->noNetwork()->text(), localizedPhraseForKey("ky_nonetwork_timeout"));

  view->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(view->noNetwork()->frame().width(), 270);
  EXPECT_DOUBLE_EQ(view->refreshButton()->frame().width(), 270);
  EXPECT_DOUBLE_EQ(view->refreshButton()->frame().height(), 44);
  EXPECT_DOUBLE_EQ(view->refreshButton()->frame().minY(), view->noNetwork()->frame().maxY() + 40);

  ASSERT_TRUE(driver->tap(*view->refreshButton()));  // no delegate: nothing but the log
  auto retry = std::make_shared<Retry>();
  view->setDelegate(retry);
  ASSERT_TRUE(driver->tap(*view->refreshButton()));
  EXPECT_EQ(retry->taps, 1);
}

TEST_F(KWNoNetworkViewTest, ThemeSwitchRecoloursAtOnce) {
  auto view = KWNoNetworkView::create({0, 0, 320, 400});
  themes().setCurrentThemeType(0);
  EXPECT_EQ(view->backgroundColor(), currentAppTheme()->common()->bgColor());
  EXPECT_EQ(view->noNetwork()->textColor(), currentAppTheme()->common()->primaryTextColor());
  themes().setCurrentThemeType(1);
  EXPECT_EQ(view->backgroundColor(), currentAppTheme()->common()->bgColor());
}

}  // namespace
}  // namespace tolvan
