// The game icon (placeholder, stale downloads dropped, rounded corners) and
// the coming-soon placeholder (picture and text centred as a pair).
#include <gtest/gtest.h>

#include "platform/net/URLSession.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/webimage/ImageCache.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimage/WebImageTestServer.h"
#include "ui/UITestFixture.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWColorAdditions.h"
#include "ui/views/KWComingSoonView.h"
#include "ui/views/KWGameIconView.h"

namespace tolvan {
namespace {

using platform::ui::Color;
using platform::ui::Rect;
using platform::webimage::WebImageManager;
using platform::webimage::testing::WebImageTestServer;

// Makes its own manager the shared one for the length of a test, so that the icon's downloads go
// to the test server and isRunning can be watched.
class KWGameIconViewTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // The manager is given a pointer to the session, so the session has to outlive it. Each test
    // also starts with a new cache object.
    manager = WebImageManager::create(std::make_shared<platform::webimage::ImageCache>(), &session);
    WebImageManager::setShared(manager);
    server.serve("red.png", WebImageTestServer::png(Color::red()));
    server.serve("blue.png", WebImageTestServer::png(Color::blue()));
  }
  void TearDown() override {
    // The shared reference is cleared before the fixture's own, and both go before the base class
    // tears down.
    WebImageManager::setShared(nullptr);
    manager.reset();
    UITest::TearDown();
  }
  std::string url(const char* path) { return std::string(WebImageTestServer::kPrefix) + path; }

  WebImageTestServer server;
  platform::net::URLSession session;
  std::shared_ptr<WebImageManager> manager;
};

TEST_F(KWGameIconViewTest, OlderDownloadIsDroppedAndPlaceholderStaysForEmpty) {
  auto icon = std::make_shared<KWGameIconView>(Rect{0, 0, 60, 60});
  icon->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(icon->layer()->cornerRadius(), 6);
  const Color placeholder = *colorFromHexString("#cddff2");

  // The hold must come before the URL is set, or red could arrive before blue is even asked for.
  server.hold("red.png");
  icon->setIconURL(url("red.png"));
  EXPECT_EQ(icon->backgroundColor(), placeholder);
  // Waits until the server has seen the first request, so that an older download is really under
  // way when the URL changes.
  ASSERT_TRUE(runUntil([&] { return server.requests("red.png") == 1; }));
  icon->setIconURL(url("blue.png"));
  ASSERT_TRUE(runUntil([&] { return icon->image() != nullptr; }));
  // The blue channel tells the pictures apart: 255 in the blue one, 0 in the red one.
  EXPECT_EQ(icon->image()->pixelAt(0, 0).b, 255);
  EXPECT_EQ(icon->backgroundColor(), Color::clear());
  server.release("red.png");
  // First the manager finishes with the released download, then the queue is emptied. Only after
  // both would a late red picture have replaced the blue one, so checking earlier would prove
  // nothing.
  ASSERT_TRUE(runUntil([&] { return !manager->isRunning(); }));
  runUntilIdle();
  EXPECT_EQ(icon->image()->pixelAt(0, 0).b, 255);  // still blue

  // An empty URL must remove the picture already shown and bring the placeholder colour back.
  icon->setIconURL("");
  runUntilIdle();
  EXPECT_EQ(icon->image(), nullptr);
  EXPECT_EQ(icon->backgroundColor(), placeholder);
}

class KWComingSoonViewTest : public testing::UITest {};

// The picture a screen names for its placeholder.
std::shared_ptr<platform::ui::Image> smallViewsTestPicture(const KWAppTheme& theme) {
  // Any picture from the theme would do, since the test compares the icon's frame with whatever
  // size the picture has.
  return theme.common()->imgDelete();
}

TEST_F(KWComingSoonViewTest, PictureAndTextAreCentredAsAPair) {
  // The view gets the function, not a picture, and so can ask for the one that belongs to a given
  // theme.
  auto view = KWComingSoonView::create(&smallViewsTestPicture, Rect{0, 0, 300, 500});
  view->layoutIfNeeded();
  EXPECT_EQ(view->textLabel()->text(), "Coming soon");
  const Rect icon = view->iconView()->frame();
  const Rect text = view->textLabel()->frame();
  ASSERT_NE(view->iconView()->image(), nullptr);
  EXPECT_DOUBLE_EQ(icon.size.width, view->iconView()->image()->size().width);  // the named picture's size
  EXPECT_DOUBLE_EQ(icon.size.height, view->iconView()->image()->size().height);
  EXPECT_DOUBLE_EQ(text.minY(), icon.maxY() + 24);
  // The space above the icon equals the space below the text, so the pair with its 24 pt gap is
  // centred as one block, not the icon alone.
  EXPECT_NEAR(icon.minY(), 500 - text.maxY(), 1e-6);  // equal spacers
  EXPECT_NEAR(icon.midX(), 150, 1e-6);
  EXPECT_NEAR(text.midX(), 150, 1e-6);
  EXPECT_EQ(view->textLabel()->textColor(), currentAppTheme()->common()->primaryTextColor());
}

}  // namespace
}  // namespace tolvan
