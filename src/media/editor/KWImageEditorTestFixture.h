#pragma once
// Test-only: the editor screens on the 375 × 667 phone with the fixed-metric
// font, presented over a host screen in a window and driven through the
// input driver; every test ends with no render in flight.

#include <memory>

#include "frameworks/imageeditor/Manager/ZIEEditManager.h"
#include "frameworks/imageeditor/Manager/ZIEImageRenderer.h"
#include "frameworks/imageeditor/ZIERenderTestFixture.h"
#include "media/editor/KWImageEditorConfiguration.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"

namespace tolvan::testing {

// A gradient with a blue bar on its left: turns and mirrors show.
inline std::shared_ptr<platform::ui::Image> editorTestPicture(int w, int h) {
  auto image = std::make_shared<platform::ui::Image>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool bar = x < w / 5;
      image->setPixel(x, y,
                      platform::ui::Pixel{static_cast<uint8_t>(bar ? 20 : x * 255 / (w - 1)),
                                          static_cast<uint8_t>(bar ? 40 : y * 255 / (h - 1)),
                                          static_cast<uint8_t>(bar ? 230 : 90), 255});
    }
  return image;
}

class KWImageEditorTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    window = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    host = std::make_shared<platform::ui::ViewController>();
    window->setRootViewController(host);
    window->makeKeyAndVisible();
    driver = std::make_unique<platform::ui::InputDriver>(window);
  }
  void TearDown() override {
    EXPECT_TRUE(drainBackgroundRenders());
    driver.reset();
    window.reset();
    host.reset();
    UITest::TearDown();
  }
  // Presents `screen` over the host without animation and lays it out.
  template <class Screen>
  std::shared_ptr<Screen> present(std::shared_ptr<Screen> screen) {
    host->presentViewController(screen, false);
    runUntilIdle();
    window->layoutIfNeeded();
    return screen;
  }
  bool closed() { return host->presentedViewController() == nullptr; }
  // Undo steps the manager holds (undone and redone again).
  static size_t undoSteps(ZIEEditManager& m) {
    size_t n = 0;
    while (m.canUndo()) {
      m.undo();
      ++n;
    }
    for (size_t i = 0; i < n; ++i) m.redo();
    return n;
  }

  std::shared_ptr<platform::ui::Window> window;
  std::shared_ptr<platform::ui::ViewController> host;
  std::unique_ptr<platform::ui::InputDriver> driver;
  std::shared_ptr<KWImageEditorConfiguration> config = std::make_shared<KWImageEditorConfiguration>();
  std::shared_ptr<ZIEEditManager> manager = std::make_shared<ZIEEditManager>(editorTestPicture(96, 64));
  std::shared_ptr<ZIEImageRenderer> renderer = std::make_shared<ZIEImageRenderer>();
};

}  // namespace tolvan::testing
