// The page on screen scrolls in its engine: by a drag whether the view
// bounces or not (a site may turn bouncing off), by the wheel and by the
// scrolling keys.
#include <gtest/gtest.h>

#include <numeric>

#include "platform/testing/PlatformTest.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/ScrollInput.h"
#include "platform/ui/Window.h"
#include "platform/webview/WebContentView.h"
#include "platform/webview/WebEngineDouble.h"

namespace platform::webview {
namespace {

class WebContentViewTest : public testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    window = std::make_shared<ui::Window>(ui::Rect{0, 0, 375, 667});
    window->makeKeyAndVisible();
    engine = std::make_shared<WebEngineDouble>();
    page = WebContentView::create(engine);
    page->setFrame({0, 64, 375, 603});
    window->addSubview(page);
    // Layout gives the engine its viewport and the picture view its frame before any input
    // arrives; the page then covers y 64 to 667, the window's bottom.
    window->layoutIfNeeded();
  }
  double scrolledDown() const {
    // Signed sum of the vertical scrolls: positive is towards the page's end, and a drag back
    // subtracts.
    return std::accumulate(engine->scrolls.begin(), engine->scrolls.end(), 0.0,
                           [](double sum, const auto& s) { return sum + s.second; });
  }
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<WebEngineDouble> engine;
  std::shared_ptr<WebContentView> page;
};

TEST_F(WebContentViewTest, ADragScrollsThePageByWhatTheFingerMovedWithOrWithoutBounce) {
  for (bool bounces : {true, false}) {
    SCOPED_TRACE(bounces);
    // Both passes share one engine, so the first pass's scrolls would otherwise count in the
    // second.
    engine->scrolls.clear();
    page->setBounces(bounces);
    ui::InputDriver input(window);
    input.drag({180, 500}, {180, 300}, 0.3, 10);
    EXPECT_NEAR(scrolledDown(), 200, 12);
    input.drag({180, 300}, {180, 400}, 0.3, 10);
    // The total runs on from the first drag: 200 up, then 100 back down leaves 100. The tolerance
    // allows for movement that is not forwarded, such as a last remainder under 1.
    EXPECT_NEAR(scrolledDown(), 100, 12);
    // Only the page moved: the view's own offset is back where it was.
    advance(std::chrono::seconds(1));
    runUntilIdle();
    EXPECT_EQ(page->contentOffset().y, 0);
  }
}

TEST_F(WebContentViewTest, TheWheelAndTheKeysScrollThePage) {
  ui::InputDriver input(window);
  EXPECT_TRUE(ui::scrollWheel(input, {180, 300}, {0, 120}));
  EXPECT_TRUE(ui::pressScrollKey(input, ui::ScrollKey::PageDown));
  EXPECT_TRUE(ui::pressScrollKey(input, ui::ScrollKey::Up));
  EXPECT_TRUE(ui::pressScrollKey(input, ui::ScrollKey::PageUp));
  EXPECT_TRUE(ui::pressScrollKey(input, ui::ScrollKey::Down));
  // One entry per call above, in that order. A page step is the view's height of 603 less one
  // line, so a line of the old screen stays in sight; steps down are positive, steps up negative.
  const std::vector<std::pair<double, double>> expected = {{0, 120},
                                                           {0, 603 - ui::kScrollInputLine},
                                                           {0, -ui::kScrollInputLine},
                                                           {0, -(603 - ui::kScrollInputLine)},
                                                           {0, ui::kScrollInputLine}};
  EXPECT_EQ(engine->scrolls, expected);
  EXPECT_EQ(page->contentOffset().y, 0);
}

}  // namespace
}  // namespace platform::webview
