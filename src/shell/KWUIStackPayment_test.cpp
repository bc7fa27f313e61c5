// The stacks' payment navigation: the redeem screen's route with the
// region's options and the PIN, refused outside a user session and for a PIN
// in a region without the PIN road, and an error rather than a wait when
// no screen can be shown.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ui/NavigationController.h"
#include "rx/SignalTesting.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIStack.h"
#include "shell/UIManagerTestFixture.h"
#include "ui/screens/KWViewController.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

// Stands in for the payments' feature with a route that records the parameters it is given and
// returns a plain screen. That lets the tests tell a refusal that came before the route was asked
// from one that came after.
class KWUIStackPaymentTest : public testing::UIManagerTest {
 protected:
  // To be called before navigating. A test that leaves it out gets the case of an unregistered
  // route.
  void registerRedeem() {
    ui->routes().addScreen(KWUIStack::kPaymentRedeemRoute, [this](const nlohmann::json& params) {
      made.push_back(params);
      return KWViewController::make<KWViewController>();
    });
  }
  std::vector<nlohmann::json> made;
};

TEST_F(KWUIStackPaymentTest, TheRedeemScreenOpensWithTheRegionsOptionsAndThePinWhereThePinRoadExists) {
  registerRedeem();
  resetIn(KWSessionTypeUser);
  struct Case {
    const char* region;
    std::optional<std::string> pin;
    bool withPin;  // navigateToPaymentWithPin
    // The parameters the route must receive, or nothing when the navigation must be refused.
    std::optional<nlohmann::json> opened;
  };
  // The options follow from the region alone: 1 for SG, 6 for TH, 2 for TW. SG appears with a
  // full, an empty and no PIN, because only the full one is refused there.
  const Case cases[] = {
      {"SG", std::nullopt, false, nlohmann::json{{"options", 1}, {"pin", nullptr}}},
      {"TH", std::nullopt, false, nlohmann::json{{"options", 6}, {"pin", nullptr}}},
      {"TW", "1234567890123456", true, nlohmann::json{{"options", 2}, {"pin", "1234567890123456"}}},
      {"SG", "1234567890123456", true, std::nullopt},
      {"SG", "", true, nlohmann::json{{"options", 1}, {"pin", ""}}},
      {"SG", std::nullopt, true, nlohmann::json{{"options", 1}, {"pin", nullptr}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.region) + " " + c.pin.value_or("(none)"));
    hub->manuallySetRegion(c.region);
    // The record is shared by all cases, so it is emptied to hold just this one's parameters.
    made.clear();
    auto* nav = ui->frontMostNavigationController();
    ASSERT_TRUE(nav);
    // Taken before navigating, so that the check for one more screen works whatever the stack
    // already holds.
    const size_t depth = nav->viewControllers().size();
    rx::testing::Recorder<rx::Unit> shown(c.withPin ? ui->navigateToPaymentWithPin(c.pin)
                                                    : ui->navigateToPayment());
    settle();
    if (c.opened) {
      EXPECT_EQ(made, std::vector<nlohmann::json>{*c.opened});
      EXPECT_EQ(shown->values.size(), 1u);
      EXPECT_TRUE(shown->completed);
      EXPECT_EQ(nav->viewControllers().size(), depth + 1);
      // Takes the screen off again without animation, so the next case starts from the same depth.
      nav->popViewController(false);
      settle();
    } else {
      ASSERT_TRUE(shown->error);
      // The refused PIN ends with the same code that the next test expects for a wrong session.
      EXPECT_TRUE(shown->error->is(kKWClientErrorDomain, 6));
      // The refusal has to come before the route is asked for a screen.
      EXPECT_TRUE(made.empty());
    }
  }
}

TEST_F(KWUIStackPaymentTest, OutsideAUserSessionBothNavigationsFailWithTheWrongSessionError) {
  registerRedeem();
  for (int session : {KWSessionTypeGuest, KWSessionTypeNone}) {
    resetIn(session);
    // TW takes PINs, so the region cannot be what causes the refusal; only the session can.
    hub->manuallySetRegion("TW");
    for (bool withPin : {false, true}) {
      // An empty PIN would pass the PIN check in any region, which again leaves the session as the
      // sole reason to fail.
      rx::testing::Recorder<rx::Unit> shown(withPin ? ui->navigateToPaymentWithPin(std::string())
                                                    : ui->navigateToPayment());
      settle();
      ASSERT_TRUE(shown->error) << session << withPin;
      EXPECT_TRUE(shown->error->is(kKWClientErrorDomain, 6));
    }
  }
  // Checked once at the end: in none of the four combinations was a screen made.
  EXPECT_TRUE(made.empty());
}

TEST_F(KWUIStackPaymentTest, WithoutAScreenToShowTheNavigationEndsWithTheNilResultError) {
  // No payments feature: no route to make the screen.
  resetIn(KWSessionTypeUser);
  // The session is a valid one and registerRedeem was not called, so the navigation gets past the
  // session check and fails only when the route yields no screen.
  rx::testing::Recorder<rx::Unit> shown(ui->navigateToPayment());
  settle();
  ASSERT_TRUE(shown->error);
  EXPECT_EQ(*shown->error, KWErrorUtility::nilResultError());
}

}  // namespace
}  // namespace tolvan
