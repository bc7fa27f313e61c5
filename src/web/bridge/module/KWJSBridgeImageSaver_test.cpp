#include "web/bridge/module/KWJSBridgeImageSaver.h"

#include <memory>

#include <gtest/gtest.h>

#include "platform/net/URLSession.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/webimage/ImageCache.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimage/WebImageTestServer.h"
#include "ui/UITestFixture.h"
#include "web/bridge/KWJSBridgeViewController.h"

namespace tolvan {
namespace {

using platform::webimage::WebImageManager;
using platform::webimage::testing::WebImageTestServer;

class SaverTestHost : public KWJSBridgeViewController {
 public:
  explicit SaverTestHost(platform::ui::ViewController* screen) : screen_(screen) {}
  platform::ui::ViewController* jsBridgeViewController() override { return screen_; }

 private:
  platform::ui::ViewController* screen_;
};

class KWJSBridgeImageSaverTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    images = WebImageManager::create(std::make_shared<platform::webimage::ImageCache>(), &session);
    WebImageManager::setShared(images);
    server.serve("shot.png", WebImageTestServer::png(platform::ui::Color::red()));
    server.serve("page.png", platform::toBytes("<html>not a picture</html>"));
    window = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    screen = std::make_shared<platform::ui::ViewController>();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    host = std::make_shared<SaverTestHost>(screen.get());
  }
  void TearDown() override {
    WebImageManager::setShared(nullptr);
    images.reset();
    UITest::TearDown();
  }
  bool shows(const std::string& text) {
    return platform::ui::InputDriver(window).findByText(text) != nullptr;
  }
  size_t saved() { return platform::photos::PhotoAlbum::savedPhotos().pictures().size(); }

  WebImageTestServer server;
  platform::net::URLSession session;
  std::shared_ptr<WebImageManager> images;
  std::shared_ptr<platform::ui::Window> window;
  std::shared_ptr<platform::ui::ViewController> screen;
  std::shared_ptr<SaverTestHost> host;
};

TEST_F(KWJSBridgeImageSaverTest, SavesOnlyAWebPictureThatDecodes) {
  const size_t before = saved();
  kwJSBridgeDownloadAndSaveImage(WebImageTestServer::url("shot.png"), host);
  ASSERT_TRUE(runUntil([&] { return saved() == before + 1 && shows("Saved to Photos"); }));

  kwJSBridgeDownloadAndSaveImage(WebImageTestServer::url("page.png"), host);
  ASSERT_TRUE(runUntil([&] { return shows("The picture could not be saved."); }));
  EXPECT_EQ(saved(), before + 1);

  // Another scheme is not fetched at all.
  kwJSBridgeDownloadAndSaveImage(*platform::URL::parse("file:///etc/hosts"), host);
  runUntilIdle();
  EXPECT_EQ(saved(), before + 1);
}

}  // namespace
}  // namespace tolvan
