// Game share rows: which card a share gets, their sizes, what a tap on the
// card opens, and the card cells' layout.
#include <gtest/gtest.h>

#include "chat/screens/KWGameShareServicesTestSupport.h"
#include "chat/screens/KWMessageDatasourceElementApp.h"
#include "chat/screens/KWMessageElementFactory.h"
#include "chat/screens/KWMessageListTestSupport.h"
#include "chat/screens/KWNonSystemMessageCellGameFormatted.h"
#include "chat/screens/KWNonSystemMessageCellGameImage.h"
#include "games/screens/KWGameRankButton.h"
#include "games/screens/KWGameSourceButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/webimage/WebImageManager.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeChatMessage.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {
namespace {

using testing::KWMessageListTest;

// One object plays both delegates of a row and records what reaches it: the addresses opened, and
// how often a row asked the table to reload.
struct Opened : KWMessageDatasourceElementAppLinkDelegate, KWMessageDatasourceElementBaseDelegate {
  void datasourceElementAppLinkDidTapOnURL(KWMessageDatasourceElementAppLink&,
                                           const platform::URL& u) override {
    urls.push_back(u.absoluteString());
  }
  void messageDatasourceElementBaseRequiresReloadTableView(KWMessageDatasourceElementBase&) override {
    ++reloads;
  }
  std::vector<std::string> urls;
  int reloads = 0;
};

class KWGameShareRowsTest : public KWMessageListTest {
 protected:
  // The title and the app id 42 are the same for every share, so tests vary only the display type
  // and the parts that decide the card.
  static KWMessageElement share(uint32_t type, std::string text = {}, std::vector<std::string> uris = {},
                                std::string image = {}) {
    KWAppInfo app;
    app.displayType = type;
    app.title = "Puzzle Night";
    app.text = std::move(text);
    app.uris = std::move(uris);
    app.image = std::move(image);
    app.appID = 42;
    return KWMessageElement::ofApp(app);
  }
  // Takes the path a real message does: the element is wrapped in a message and the factory picks
  // the row. The result is null when the factory has no row for the share, so the delegate is set
  // only on a real one.
  std::shared_ptr<KWMessageDatasourceElementBase> rowFor(const KWMessageElement& e, uint64_t from = kBob) {
    auto r = KWMessageElementFactory::messageElementForMessageElement(
        KWMessageElementVM(msg({.from = from, .elements = {e}}), 0), listContext_);
    if (r) r->setElementBaseDelegate(opened_);
    return r;
  }
  // Shared by all rows of a test, so its counts add up over them. The fixture holds it until the
  // test ends.
  std::shared_ptr<Opened> opened_ = std::make_shared<Opened>();
};

TEST_F(KWGameShareRowsTest, CardsByDisplayTypeAndTheirHeights) {
  // A display type with no card makes no row at all, not an empty one.
  EXPECT_FALSE(rowFor(share(9)));
  auto formatted =
      std::dynamic_pointer_cast<KWMessageDatasourceElementAppFormatted>(rowFor(share(1, "Beat my score")));
  ASSERT_TRUE(formatted);
  // The two card kinds are told apart by class, and a formatted card must not also pass as a link
  // card.
  EXPECT_FALSE(std::dynamic_pointer_cast<KWMessageDatasourceElementAppLink>(formatted));
  // A short text measures under 50: 200 × 98 plus 5 above and 30.5 below for the buttons.
  EXPECT_EQ(formatted->requiredHeightForWidth(375), 133.5);
  EXPECT_EQ(formatted->myBubbleSize(), (platform::ui::Size{200, 98}));

  // A picture card is 150 × 150 until its picture is here, then measured.
  platform::webimage::WebImageManager::shared()->saveImageToCache(
      platform::ui::Image::solid(platform::ui::Color::red(), {300, 300}),
      *platform::URL::parse("https://cdn.example.com/sq.png"));
  auto picture = std::dynamic_pointer_cast<KWMessageDatasourceElementAppImage>(
      rowFor(share(2, {}, {}, "https://cdn.example.com/sq.png")));
  ASSERT_TRUE(picture);
  // The placeholder's 150 plus the 35.5 around the bubble (5 above, 30.5 below).
  EXPECT_EQ(picture->requiredHeightForWidth(375), 185.5);
  EXPECT_EQ(picture->fetchState(), KWMessageDatasourceElementAppImage::Fetching);
  // Even a cached picture arrives later and not within the call that measures the row, so the test
  // has to wait for the state to change.
  runUntil([&] { return picture->fetchState() == KWMessageDatasourceElementAppImage::Fetched; });
  // The table has to be asked again, because the height measured with the placeholder no longer
  // holds: it grows from 185.5 to 195.5.
  EXPECT_GE(opened_->reloads, 2);
  EXPECT_EQ(picture->requiredHeightForWidth(375), 160 + 35.5);  // 150 × 150 and the insets (5 + 5)

  // A picture that is not a web address is never fetched.
  auto local = std::dynamic_pointer_cast<KWMessageDatasourceElementAppImage>(
      rowFor(share(2, {}, {}, "file:///x.png")));
  // The row keeps the placeholder's height, and its state is Failed at once with no waiting.
  EXPECT_EQ(local->requiredHeightForWidth(375), 185.5);
  EXPECT_EQ(local->fetchState(), KWMessageDatasourceElementAppImage::Failed);
}

TEST_F(KWGameShareRowsTest, TapsOpenTheGameOrAWebLinkOnly) {
  std::vector<uint32_t> redirected;
  testing::KWTestGameShareServices services;
  // Captures `redirected` by reference, so the copy of the services given to the ports below still
  // writes to this test's list.
  services.onRedirectWithAppMessage = [&](const KWAppInfo& app) { redirected.push_back(*app.appID); };
  services.onGameObjectForGameID = [](uint32_t id) { return KWGameShareGame{id, "Puzzle", "", "#3"}; };
  // Registered before any row is made. The services are copied here, so blocks set on `services`
  // after this line would not reach the rows.
  listPorts_->provide<KWGameShareServices>(std::make_shared<testing::KWTestGameShareServices>(services));

  auto formatted = std::dynamic_pointer_cast<KWMessageDatasourceElementApp>(rowFor(share(1, "x")));
  // The tap handler needs some cell as its argument. The same one serves the link rows below, as
  // the outcome depends on the row alone.
  auto cell = RZElementCell::make<KWNonSystemMessageCellGameFormatted>(
      platform::ui::TableViewCellStyle::Default, "c");
  // A formatted card opens the game through the services, with the share's own app id.
  formatted->nonSystemMessageCellDidTapOnCustomView(*cell);
  EXPECT_EQ(redirected, (std::vector<uint32_t>{42}));
  EXPECT_EQ(formatted->gameObj()->name, "Puzzle");

  // A web address, a script and no address at all. All three rows are tapped, but only the first
  // may reach the delegate, so `urls` ends with one entry.
  for (const char* uri : {"https://example.com/play", "javascript:alert(1)", ""}) {
    auto link = std::dynamic_pointer_cast<KWMessageDatasourceElementAppLink>(rowFor(share(3, {}, {uri})));
    link->setAppLinkDelegate(opened_);
    link->nonSystemMessageCellDidTapOnCustomView(*cell);
  }
  EXPECT_EQ(opened_->urls, (std::vector<std::string>{"https://example.com/play"}));
  // With no text in the share, the card shows its link as the detail.
  EXPECT_EQ(KWNonSystemMessageCellGameFormatted::detailText(share(3, {}, {"https://example.com/play"}).app),
            "https://example.com/play");
}

TEST_F(KWGameShareRowsTest, CardLayoutButtonsAndNoMenu) {
  testing::KWTestGameShareServices services;
  services.onGameObjectForGameID = [](uint32_t id) { return KWGameShareGame{id, "Puzzle", "", "#3"}; };
  listPorts_->provide<KWGameShareServices>(std::make_shared<testing::KWTestGameShareServices>(services));
  // Run once for an incoming card and once for an outgoing one, as the bubble's tail side moves
  // the content; the trace names the sender on failure.
  for (uint64_t from : {kBob, kMe}) {
    SCOPED_TRACE(from);
    auto r =
        std::dynamic_pointer_cast<KWMessageDatasourceElementApp>(rowFor(share(1, "Beat my score"), from));
    // Measured at the cell's own width of 375 before myBubbleSize is read for the cell.
    r->requiredHeightForWidth(375);
    auto cell = RZElementCell::make<KWNonSystemMessageCellGameFormatted>(
        platform::ui::TableViewCellStyle::Default, "c");
    // 133.5 is the height the row asks for with this short text, so the buttons below the bubble
    // have their room.
    cell->setFrame({0, 0, 375, 133.5});
    cell->setMessageBaseCellDelegate(r);
    cell->setMessageElement(*r->messageElementVM());
    cell->setBubbleSize(r->myBubbleSize());
    cell->setGameObj(r->gameObj());
    // Frames are valid only after this: the setters above supply the data, and the layout pass
    // places the views the checks read.
    cell->layoutIfNeeded();
    EXPECT_TRUE(cell->menuItems().empty());
    EXPECT_EQ(cell->titleLabel().text(), "Puzzle Night");
    // The title starts 7 points further right on an incoming card, 17 against 10.
    EXPECT_EQ(cell->titleLabel().frame().minX(), from == kMe ? 10 : 17);
    EXPECT_EQ(cell->sourceButton().frame().minX(), cell->bubbleView().frame().minX());
    // The buttons hang below the bubble and follow it: 3.5 under its bottom edge, the first flush
    // with its left edge and the second 13 to the right of the first.
    EXPECT_EQ(cell->sourceButton().frame().minY(), cell->bubbleView().frame().maxY() + 3.5);
    EXPECT_EQ(cell->rankButton().frame().minX(), cell->sourceButton().frame().maxX() + 13);
    EXPECT_TRUE(cell->isDefaultThumbnail());
  }
  // An outgoing picture card takes the theme's game-share tint.
  auto r = rowFor(share(2, {}, {}, "https://cdn.example.com/none.png"), kMe);
  auto cell =
      RZElementCell::make<KWNonSystemMessageCellGameImage>(platform::ui::TableViewCellStyle::Default, "c");
  cell->setFrame({0, 0, 375, 200});
  cell->setMessageBaseCellDelegate(r);
  cell->setMessageElement(*r->messageElementVM());
  // The picture at this address was never cached and nothing has run since, so the card is still
  // waiting for it.
  EXPECT_TRUE(cell->isLoadingShown());
  EXPECT_EQ(cell->bubbleView().tintColor(), currentAppTheme()->chatMessage()->colorGameShareRightBubble());
}

}  // namespace
}  // namespace tolvan
