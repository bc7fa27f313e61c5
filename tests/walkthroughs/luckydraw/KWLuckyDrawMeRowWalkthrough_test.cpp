// The Me tab's Lucky Draw row as a person meets it: an account that has
// played Puzzle Night finds the row below its games in Singapore (the row,
// not the portal's tab of that name), and the Me tab of every region it
// moves to asks the lucky-draw service for that region's wheel.
#include <string>

#include <gtest/gtest.h>

#include "devserver/ContentFiles.h"
#include "devserver/LuckyDrawService.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughRoads.h"
#include "platform/foundation/Configuration.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputDriver.h"

namespace tolvan::testing {
namespace {

class KWLuckyDrawMeRowWalkthroughTest : public KWSignedInWalkthroughTest {};

TEST_F(KWLuckyDrawMeRowWalkthroughTest, TheRowShowsBelowTheGamesAndEachRegionAsksForItsWheel) {
  auto shipped = platform::Configuration::loadDefault(std::nullopt);
  ASSERT_TRUE(shipped);
  nlohmann::json doc = platform::Configuration::current()->document();
  doc.merge_patch(shipped->devserverOverlay({{"cdn", devserver::ContentFiles::portsEntry(server())}}));
  platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
  devserver::LuckyDrawService::of(server())->setRecentGames(devserver::kDemoUID, {devserver::kDemoGameID});
  launchSignedIn();
  KWWalkthroughRoads roads{hub_, [this] { return window(); }};
  ASSERT_TRUE(roads.openMeTab());
  ASSERT_TRUE(runUntil([&] {
    settle();
    for (auto* v : driver_->findAllByText("Lucky Draw")) {
      bool inTab = false;
      for (auto* p = v; p; p = p->superview())
        inTab = inTab || dynamic_cast<platform::ui::Button*>(p) != nullptr;
      if (!inTab) return true;
    }
    return false;
  }));
  auto askedFor = [&](const std::string& region) {
    for (const auto& r : server().requestLog().matching("GET", devserver::LuckyDrawService::kConfigPath))
      if (r.queryParams()["region"] == region) return true;
    return false;
  };
  EXPECT_TRUE(runUntil([&] { return askedFor("SG"); }));
  for (const char* region : {"MY", "TW"}) {
    SCOPED_TRACE(region);
    ASSERT_TRUE(roads.chooseRegion(region));
    ASSERT_TRUE(runUntil([&] { return portal() != nullptr; }));
    waitForPortalDrawn();
    ASSERT_TRUE(roads.openMeTab());
    EXPECT_TRUE(runUntil([&] { return askedFor(region); }));
  }
}

}  // namespace
}  // namespace tolvan::testing
