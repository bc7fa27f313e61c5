// The redeem screen's route as the Me tab and the pages open it: the
// region's options and the PIN, refused with the wrong-session error outside
// a user session and for a PIN in a region without the PIN road, pushed at
// each subscription only, and an error rather than a wait when no screen can
// be shown.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "hub/KWFeature.h"
#include "payments/KWPaymentManager.h"
#include "payments/module/KWPaymentsFeature.h"
#include "payments/screens/KWPaymentRedeemViewController.h"
#include "payments/screens/KWPaymentRoutes.h"
#include "platform/ui/NavigationController.h"
#include "rx/SignalTesting.h"
#include "scriptui/views/KWRCTHostedViews.h"
#include "shell/KWRoutes.h"
#include "shell/UIManagerTestFixture.h"
#include "ui/views/KWBorderedTextField.h"
#include "util/KWErrorUtility.h"

namespace tolvan::testing {
namespace {

class KWPaymentRedeemRouteTest : public UIManagerTest {
 protected:
  KWRCTHostedViews hostedViews;
  void SetUp() override {
    UIManagerTest::SetUp();
    KWFeatureContext context{hub, hub->ports(), ui->routes(), hostedViews, {}};
    KWPaymentsFeature().install(context);
  }
  void TearDown() override {
    KWTestHub::install<KWPaymentManager>(*hub, std::shared_ptr<KWPaymentManager>());
    UIManagerTest::TearDown();
  }
  void signIn() {
    resetIn(KWSessionTypeUser);
    KWTestHub::install<KWPaymentManager>(*hub, KWManager::make<KWPaymentManager>(*hub));
  }
  nlohmann::json pinParams(const std::optional<std::string>& pin) {
    return pin ? nlohmann::json{{"pin", *pin}} : nlohmann::json::object();
  }
};

TEST_F(KWPaymentRedeemRouteTest, TheScreenOpensWithTheRegionsOptionsAndThePinWhereThePinRoadExists) {
  signIn();
  struct Case {
    const char* region;
    std::optional<std::string> pin;
    std::optional<uint32_t> options;  // none: refused
  };
  const Case cases[] = {
      {"SG", std::nullopt, 1},
      {"TH", std::nullopt, 6},
      {"TW", "1234567890123456", 2},
      {"SG", "1234567890123456", std::nullopt},
      {"SG", "", 1},
      {"PH", "77", 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.region) + " " + c.pin.value_or("(none)"));
    hub->manuallySetRegion(c.region);
    auto* nav = ui->frontMostNavigationController();
    ASSERT_TRUE(nav);
    const size_t depth = nav->viewControllers().size();
    rx::testing::Recorder<rx::Unit> shown(ui->navigate(kKWPaymentRedeemRoute, {.pin = c.pin}));
    settle();
    if (!c.options) {
      ASSERT_TRUE(shown->error);
      EXPECT_EQ(*shown->error, KWErrorUtility::wrongSessionError());
      EXPECT_EQ(nav->viewControllers().size(), depth);
      continue;
    }
    auto* screen = dynamic_cast<KWPaymentRedeemViewController*>(nav->topViewController());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->options(), *c.options);
    if (c.pin && (*c.options & KWPaymentRedeemViewController::OptionPin))
      EXPECT_EQ(screen->pinField().text(), *c.pin);
    EXPECT_EQ(shown->values.size(), 1u);
    EXPECT_TRUE(shown->completed);
    nav->popViewController(false);
    settle();
  }
}

TEST_F(KWPaymentRedeemRouteTest, NothingIsPushedUntilSubscribedAndTheScreensAppearanceIsHeard) {
  signIn();
  auto* nav = ui->frontMostNavigationController();
  ASSERT_TRUE(nav);
  const size_t depth = nav->viewControllers().size();
  auto signal = ui->navigate(kKWPaymentRedeemRoute);
  settle();
  EXPECT_EQ(nav->viewControllers().size(), depth);
  // Animations end at once here, so the screen appears during the push: its
  // one value comes only when the route listened before pushing.
  for (size_t pushes = 1; pushes <= 2; ++pushes) {
    rx::testing::Recorder<rx::Unit> shown(signal);
    settle();
    EXPECT_EQ(nav->viewControllers().size(), depth + pushes);
    EXPECT_TRUE(dynamic_cast<KWPaymentRedeemViewController*>(nav->topViewController()));
    EXPECT_EQ(shown->values.size(), 1u);
    EXPECT_TRUE(shown->completed);
  }
}

TEST_F(KWPaymentRedeemRouteTest, OutsideAUserSessionItFailsWithTheWrongSessionErrorAndNoLogin) {
  for (int session : {KWSessionTypeGuest, KWSessionTypeNone}) {
    SCOPED_TRACE(session);
    resetIn(session);
    hub->manuallySetRegion("TW");
    auto* front = ui->frontMostPresentedViewController();
    for (const auto& pin : {std::optional<std::string>(), std::optional<std::string>("")}) {
      rx::testing::Recorder<rx::Unit> shown(ui->navigate(kKWPaymentRedeemRoute, {.pin = pin}));
      settle();
      ASSERT_TRUE(shown->error);
      EXPECT_EQ(*shown->error, KWErrorUtility::wrongSessionError());
      EXPECT_EQ(ui->frontMostPresentedViewController(), front);
    }
  }
}

TEST_F(KWPaymentRedeemRouteTest, WithoutTheSessionsPaymentManagerItEndsWithTheNilResultError) {
  resetIn(KWSessionTypeUser);  // a user, but no payment manager yet
  rx::testing::Recorder<rx::Unit> shown(ui->navigate(kKWPaymentRedeemRoute));
  settle();
  ASSERT_TRUE(shown->error);
  EXPECT_EQ(*shown->error, KWErrorUtility::nilResultError());
}

}  // namespace
}  // namespace tolvan::testing
