// What a leaf feature adds to the app's hub, and what the app shows without
// it (a build that leaves it out, scripts/check-feature-off): its routes
// answer "not offered", and no Me-tab section, testers' group, portal view
// or port leads there. Each case asks the app's feature list whether the
// feature is in it, so the same cases hold in both builds.
#include <string_view>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/KWAppFeatures.h"
#include "deeplink/KWZeltScheduleNotification.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "hub/KWSession.h"
#include "live/gifts/KWGiftQuantities.h"
#include "live/pip/KWTVChannelVODDetailSource.h"
#include "media/model/ports/KWVideoSiteStreams.h"
#include "platform/testing/PlatformTest.h"
#include "rx/SignalTesting.h"
#include "scriptui/views/KWRCTHostedViews.h"
#include "settings/ports/KWPendingPurchases.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "ui/ports/KWFeatureEntries.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

bool leftOutFeaturesListed(std::string_view name) {
  for (const auto& feature : makeAppFeatures())
    if (feature->name() == name) return true;
  return false;
}

class KWLeftOutFeaturesTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    hub = KWClientStream::create();
    hub->setSession(std::make_shared<KWSessionUser>(42));
    runUntilIdle();
  }
  void TearDown() override {
    hub.reset();
    runUntilIdle();
    PlatformTest::TearDown();
  }
  KWUIManager& ui() { return *hub->manager<KWUIManager>(); }
  // The error a route opened by its path answers (a page's or a link's way).
  std::optional<platform::Error> openedByPath(std::string_view path) {
    rx::testing::Recorder<rx::Unit> opened(ui().navigateToRoute(path, nlohmann::json::object()));
    runUntilIdle();
    return opened->error;
  }
  // The Me tab's sections under the profile that show now.
  size_t meSectionsShown() {
    size_t shown = 0;
    for (const auto& section :
         KWFeatureEntries::of(hub->ports())->sectionsAt(KWFeatureSection::Place::MeTabUnderProfile))
      if (section->element()) ++shown;
    return shown;
  }

  std::shared_ptr<KWClientStream> hub;
};

platform::Error leftOutNotOffered() {
  return KWErrorUtility::nilResultErrorWithDescription("not offered");
}

TEST_F(KWLeftOutFeaturesTest, ThePaymentsRoutesBalanceAndPurchasesComeOnlyWithThem) {
  const bool on = leftOutFeaturesListed("payments");
  for (const char* path : {"payments/redeem", "payments/crystalTopup"}) {
    EXPECT_EQ(ui().routes().offers(path), on) << path;
    if (!on) EXPECT_EQ(openedByPath(path).value_or(platform::Error()), leftOutNotOffered()) << path;
  }
  // The Me tab's balance with its top-up is the payments' section.
  EXPECT_EQ(meSectionsShown(), on ? 1u : 0u);
  // The gift keyboard's quantities and the testers' "IAP" group.
  EXPECT_EQ(hub->ports().has<KWGiftQuantities>(), on);
  EXPECT_EQ(hub->ports().has<KWPendingPurchases>(), on);
  // A guest has no balance, with the payments or without.
  hub->setSession(std::make_shared<KWSession>(KWSessionTypeGuest));
  runUntilIdle();
  EXPECT_EQ(meSectionsShown(), 0u);
}

TEST_F(KWLeftOutFeaturesTest, TheVideoChannelsReminderRoutePortalViewAndStreamsComeOnlyWithIt) {
  const bool on = leftOutFeaturesListed("videochannel");
  EXPECT_EQ(ui().routes().offers(kKWZeltReminderRoute.path), on);
  if (!on) {
    KWZeltScheduleNotification reminder;
    reminder.channelID = "UCdemoEsportsChannel000";
    reminder.gameAlias = "demo";
    rx::testing::Recorder<rx::Unit> opened(ui().navigate(kKWZeltReminderRoute, reminder));
    runUntilIdle();
    EXPECT_EQ(opened->error.value_or(platform::Error()), leftOutNotOffered());
  }
  // The portal page shows its video tab only when the view is offered.
  auto hostedViews = hub->ports().find<KWRCTHostedViews>();
  ASSERT_TRUE(hostedViews);
  EXPECT_EQ(hostedViews->offers("KWZelt"), on);
  // A forum's video-site link and the recorded-video window's pane.
  EXPECT_EQ(hub->ports().has<KWVideoSiteStreams>(), on);
  EXPECT_EQ(hub->ports().has<KWTVChannelVODDetailSource>(), on);
}

}  // namespace
}  // namespace tolvan
