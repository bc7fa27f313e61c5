// The lucky draw's prize card as a person meets it in `make run`: on the
// portal's Lucky Draw tab the demo account spins the wheel; when it comes to
// rest the card with the won prize pops up over the wheel, whose count-down
// to the next chance starts beneath it. Where the card lies over the
// count-down the window shows the card alone: nothing of the count-down is
// drawn over it or shows through it. After OK the count-down is there.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "devserver/DemoAccount.h"
#include "devserver/LuckyDrawService.h"
#include "fixtures/KWMakeRunWalkthroughFixture.h"
#include "fixtures/KWWalkthroughRoads.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"

namespace tolvan {
namespace {

constexpr const char* kPrizeCardTabID = "portal.tab.luckydraw";

class KWLuckyDrawPrizeCardWalkthroughTest : public testing::KWMakeRunWalkthroughTest {
 protected:
  void SetUp() override {
    KWMakeRunWalkthroughTest::SetUp();
    launchAsMakeRun();
  }
  static platform::ui::View* shownOfClass(platform::ui::View& view, const std::string& name,
                                          platform::ui::InputDriver& d) {
    const auto& subs = view.subviews();
    for (auto it = subs.rbegin(); it != subs.rend(); ++it)
      if (auto* found = shownOfClass(**it, name, d)) return found;
    return view.className() == name && !d.visibleRect(view).isNull() ? &view : nullptr;
  }
  // The app's clock keeps pace with real time until `done` holds (the
  // wheel's animations, the requests behind them).
  bool waitFor(const std::function<bool()>& done,
               platform::Duration limit = platform::testing::kTestWaitLimit) {
    const bool held = runWithTimeUntil(done, limit);
    roads_.settle();
    return held;
  }

  testing::KWWalkthroughRoads roads_{hub_, [this] { return window(); }};
};

TEST_F(KWLuckyDrawPrizeCardWalkthroughTest, TheCountDownStaysUnderThePrizeCard) {
  ASSERT_TRUE(roads_.openPortalTab(kPrizeCardTabID));
  auto service = devserver::LuckyDrawService::of(server());
  ASSERT_TRUE(service);
  auto d = roads_.driver();
  // The wheel's prizes are in once their pictures were asked for: a person
  // waits for the slices before spinning (a spin before them has no game to
  // draw in and says the wheel could not spin).
  auto slicesIn = [&] {
    for (const auto& request : server().requestLog().requests())
      if (request.path.rfind("/zub/luckydraw/", 0) == 0) return true;
    return false;
  };
  auto spinOffered = [&] {
    auto* spin = d.findByAccessibilityId("KWRCTSpinnerButton");
    return slicesIn() && spin && !d.visibleRect(*spin).isNull() && spin->isUserInteractionEnabled() &&
           !d.findByAccessibilityId("KWRCTSpinnerCountdownView.time");
  };
  // A count-down left by an earlier spin is waited out (the clock passes
  // make run's short cooldown).
  if (!waitFor(spinOffered, std::chrono::seconds(5))) {
    advance(std::chrono::seconds(devserver::LuckyDrawService::kShortCooldownSeconds));
    ASSERT_TRUE(waitFor(spinOffered)) << "the wheel never offered a spin on " << roads_.where();
  }
  const size_t drawsBefore = service->history(devserver::kDemoUID, "SG").size();
  // The wheel turns until it is told where to stop: its animations step with the clock.
  platform::ui::Animation::setFinishImmediately(false);
  ASSERT_TRUE(roads_.tapAccessibilityId("KWRCTSpinnerButton"));
  ASSERT_TRUE(waitFor([&] { return service->history(devserver::kDemoUID, "SG").size() > drawsBefore; }))
      << "the spin never reached the devserver";
  ASSERT_TRUE(waitFor([&] { return d.findByAccessibilityId("KWRCTLuckyDrawCongratsView.ok") != nullptr; }))
      << "no prize card after the spin on " << roads_.where();
  advance(std::chrono::milliseconds(640));  // the card's entrance
  roads_.settle();
  platform::ui::Animation::setFinishImmediately(true);
  picture("walkthrough_luckydraw_prize_card_over_countdown");

  auto* card = shownOfClass(*window(), "KWRCTLuckyDrawCongratsView", d);
  ASSERT_TRUE(card) << "the card is not in sight";
  auto* countdown =
      dynamic_cast<platform::ui::Label*>(d.findByAccessibilityId("KWRCTSpinnerCountdownView.time"));
  ASSERT_TRUE(countdown) << "no count-down under the card";
  // Where the card lies over the count-down, the window shows the card
  // alone: a second later the count-down reads another time, and nothing
  // there has changed.
  const auto under = d.visibleRect(*countdown).intersection(d.visibleRect(*card));
  ASSERT_FALSE(under.isNull() || under.isEmpty()) << "the card does not lie over the count-down";
  const std::string timeBefore = countdown->text();
  auto before = platform::ui::ViewRenderer::render(*window(), 1);
  advance(std::chrono::seconds(1));
  // The count-down's tick runs in the page's script, on its own thread: its
  // new time comes back a turn or more later, later still on a busy machine.
  ASSERT_TRUE(runUntil([&] {
    roads_.settle();
    return countdown->text() != timeBefore;
  })) << "the count-down did not run under the card";
  roads_.settle();
  auto after = platform::ui::ViewRenderer::render(*window(), 1);
  ASSERT_TRUE(before && after);
  int differing = 0, looked = 0;
  for (int y = int(under.minY()); y < int(under.maxY()); ++y)
    for (int x = int(under.minX()); x < int(under.maxX()); ++x) {
      const auto a = before->pixelAt(x, y);
      const auto b = after->pixelAt(x, y);
      ++looked;
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24) ++differing;
    }
  EXPECT_EQ(differing, 0) << differing << " of " << looked
                          << " points where the card lies over the count-down changed with it";

  ASSERT_TRUE(roads_.tapAccessibilityId("KWRCTLuckyDrawCongratsView.ok"));
  ASSERT_TRUE(waitFor([&] { return d.findByAccessibilityId("KWRCTLuckyDrawCongratsView.ok") == nullptr; }));
  EXPECT_TRUE(waitFor([&] { return d.findByAccessibilityId("KWRCTSpinnerCountdownView.time") != nullptr; }))
      << "no count-down once the card went";
  picture("walkthrough_luckydraw_countdown_after_card");
}

}  // namespace
}  // namespace tolvan
