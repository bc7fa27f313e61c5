// The gift keyboard against the devserver's live API on the manual clock and
// a fixed screen: the paged grid, the quantity list and its configuration,
// the tool bar's send rule, and sending with enough and too few crystals or
// coins, once per tap even when tapped twice.
#include <functional>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "live/KWTVLiveTestFixture.h"
#include "live/gifts/GiftKeyboardCollectionViewLayout.h"
#include "live/gifts/GiftKeyboardElement.h"
#include "live/gifts/GiftKeyboardViewController.h"
#include "live/gifts/GiftSendQuantityList.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/elements/KWCollElementDatasource.h"
#include "util/ui/NumberFormatting.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

// Builds a catalogue entry in memory, without the devserver, for tests that need elements but no
// loaded keyboard. The name is derived from the id, so entries stay distinct, and a flag left at 0
// makes an ordinary gift paid in crystals.
KWTVGiftInfo gift(uint64_t id, uint32_t price, int64_t flag = 0) {
  KWTVGiftInfo g;
  g.itemID = id;
  g.name = "Gift " + std::to_string(id);
  g.pointPrice = price;
  g.region = "SG";
  g.flag = flag;
  return g;
}

// Stands in for the host screen. The keyboard holds its delegate weakly, so the fixture's host_
// must stay alive for sent to count anything. toast may be null, which is how a test takes away
// the place where outcomes are shown.
struct RecordingHost : GiftKeyboardDelegate {
  int sent = 0;
  std::shared_ptr<platform::ui::View> toast;
  void didSendGift() override { ++sent; }
  std::shared_ptr<platform::ui::View> viewToShowToast() override { return toast; }
  int64_t hudAlignment() override { return 0; }
};

// loadMayStart is the rule behind reopening the keyboard: a finished catalogue is kept and one
// under way is not asked for twice, while a failed one is asked for again. The two catalogue tests
// below show the same rule from outside.
TEST(GiftTypes, OnlyOneAndTwoNameAKeyboardModeAndFailedLoadsMayStartAgain) {
  EXPECT_EQ(giftKeyboardOrientationModeFromRaw(1), GiftKeyboardOrientationMode::portrait);
  EXPECT_EQ(giftKeyboardOrientationModeFromRaw(2), GiftKeyboardOrientationMode::landscape);
  for (int64_t raw : {0, 3, -1}) EXPECT_FALSE(giftKeyboardOrientationModeFromRaw(raw)) << raw;
  EXPECT_TRUE(loadMayStart(LoadState::none));
  EXPECT_TRUE(loadMayStart(LoadState::finishedFailed));
  EXPECT_FALSE(loadMayStart(LoadState::loading));
  EXPECT_FALSE(loadMayStart(LoadState::finishedSuccess));
}

TEST(GiftSendQuantityList, AnEndlessListKeepsItsFirstRows) {
  // Each value equals its position in the list, so the checks on front and back also prove which
  // end was cut: keeping the last rows would give a front far above 1.
  nlohmann::json many = nlohmann::json::array();
  for (int i = 1; i <= 5000; ++i) many.push_back(i);
  // The brace levels matter to the JSON library. A list of string-keyed pairs becomes an object,
  // and the extra pair of braces around it makes the one-element array that items has to be.
  auto list = GiftSendQuantityList::fromJSON({{"items", {{{"region", "SG"}, {"quantity", many}}}}});
  ASSERT_TRUE(list);
  const auto q = list->quantities("SG", 0);
  ASSERT_EQ(q.size(), GiftSendQuantityList::kMaxQuantities);
  EXPECT_EQ(q.front(), 1);
  EXPECT_EQ(q.back(), static_cast<int64_t>(GiftSendQuantityList::kMaxQuantities));
}

TEST(GiftSendQuantityList, RegionEntriesAreCheckedAndFallBackToTheBuiltInList) {
  // A number out of range is dropped alone and its neighbours stay: [5, 0, -3, 100000, 99999]
  // keeps 5 and 99999, which puts the accepted range at 1 to 99,999 inclusive. The second SG
  // entry, with 8, would show up in the result if entries of one region were merged or the last
  // one won.
  auto list = GiftSendQuantityList::fromJSON(nlohmann::json::parse(R"({"items": [
      {"region": "th", "quantity": [], "quantity_free_gift": [7]},
      {"region": "sg", "quantity": [5, 0, -3, 100000, 99999], "quantity_free_gift": [2, 200]},
      {"region": "SG", "quantity": [8]},
      {"region": "ID", "quantity": [0, 123456]},
      {"region": "VN", "quantity": [3]},
      {"region": null, "quantity": [1]},
      {"region": "MY", "quantity": null}]})"));
  ASSERT_TRUE(list);
  // The built-in quantities. They are spelled out here instead of being read from the class, so a
  // change to them has to be made knowingly in both places.
  const std::vector<int64_t> defaults{1, 10, 50, 100};
  struct Case {
    const char* region;
    // The gift's flag: 0 reads the ordinary list and any other value the free one, which is why 4
    // and 1 give the same answer for SG.
    int64_t type;
    std::vector<int64_t> expected;
  };
  for (const auto& c : std::vector<Case>{
           {"SG",
            0,
            {5, 99999}},         // "sg" matches "SG"; out-of-range and non-integers dropped; first entry wins
           {"SG", 4, {2, 200}},  // free gifts
           {"SG", 1, {2, 200}},  // any non-zero kind reads the free list
           {"TH", 0, defaults},  // an empty ordinary list skips the entry
           {"ID", 0, defaults},  // nothing usable left after the checks
           {"VN", 4, defaults},  // no free list: the viewer still gets quantities
           {"PH", 0, defaults},  // no entry for the region
           {"", 0, {1}},         // a null region is the empty one
           {"MY", 0, defaults},  // a null list is the built-in one
       })
    EXPECT_EQ(list->quantities(c.region, c.type), c.expected) << c.region << " " << c.type;
  // A value of another type fails the whole file, never a partial list.
  for (const char* bad : {R"([])", R"({"items": "x"})", R"({})", R"({"items": ["junk"]})",
                          R"({"items": [{"region": 7, "quantity": [1]}]})",
                          R"({"items": [{"region": "SG", "quantity": [1, "9"]}]})",
                          R"({"items": [{"region": "SG", "quantity": [2.5]}]})",
                          R"({"items": [{"region": "SG", "quantity_free_gift": {}}]})"})
    EXPECT_FALSE(GiftSendQuantityList::fromJSON(nlohmann::json::parse(bad))) << bad;
  // The cache's coded form gives the same list back.
  EXPECT_EQ(GiftSendQuantityList::fromJSON(list->toJSON())->quantities("SG", 0),
            (std::vector<int64_t>{5, 99999}));
}

// Runs a real keyboard in a window against the devserver's answers. A test prepares balances,
// failures and quantityList_ first, then calls open(), because showing the keyboard is what sends
// the first requests.
class GiftKeyboardTest : public testing::KWTVLiveTest {
 protected:
  // The base comes first, since it provides the temporary directory, the API and the manager. The
  // UI environment must exist before the window is made.
  void SetUp() override {
    KWTVLiveTest::SetUp();
    ui_.emplace(tempDir());
    makeManager();
    signIn();
    window_ = std::make_shared<platform::ui::Window>(Rect{0, 0, 667, 375});
    window_->makeKeyAndVisible();
    host_ = std::make_shared<RecordingHost>();
    host_->toast = window_;
    // Five gifts, of which four are for SG; the TH one must not reach the grid. They are listed
    // out of price order so that sorting can be seen, and the one with flag 4 has price 0 because
    // it is paid in coins.
    api_->setGifts(nlohmann::json::array(
        {{{"item_id", 1}, {"name", "Rose"}, {"point_price", 10}, {"region", "SG"}, {"flag", 0}},
         {{"item_id", 2001}, {"name", "Ten"}, {"point_price", 50}, {"region", "SG"}, {"flag", 0}},
         {{"item_id", 3}, {"name", "Star"}, {"point_price", 0}, {"region", "SG"}, {"flag", 4}},
         {{"item_id", 4}, {"name", "Cheap"}, {"point_price", 2}, {"region", "SG"}, {"flag", 0}},
         {{"item_id", 5}, {"name", "Other"}, {"point_price", 1}, {"region", "TH"}, {"flag", 0}}}));
  }
  // Takes things down in the reverse order of SetUp: the keyboard before the window that shows it,
  // both before the UI environment, and the base with its manager last.
  void TearDown() override {
    keyboard_.reset();
    window_.reset();
    ui_.reset();
    KWTVLiveTest::TearDown();
  }
  // Shows a new keyboard along the bottom edge of the window and returns once its catalogue has
  // loaded or failed. The height is 150 in landscape and 260 in portrait, so a portrait keyboard
  // starts at y = 375 - 260 = 115, the value used by tests that show it again. A second call
  // replaces keyboard_, but the window may still hold the earlier view.
  std::shared_ptr<GiftKeyboardViewController> open(int64_t mode, bool small = false) {
    GiftKeyboardServices services;
    services.region = [] { return std::string("SG"); };
    services.isSmallScreen = [small] { return small; };
    // Copied here, so a test must set quantityList_ before open(); a later assignment does not
    // reach this keyboard. Left empty, the picker offers the built-in quantities.
    services.quantityList = quantityList_;
    keyboard_ = GiftKeyboardViewController::initWithMode(mode, 1001, manager_, services);
    keyboard_->setDelegate(host_);
    const double h = mode == 2 ? 150 : 260;
    keyboard_->animateShowWithSuperview(*window_, {0, 375 - h, 667, h});
    // The wait ends on failure as well as success, so callers check the state themselves. It would
    // also end at once on none, so it relies on the show having moved the state to loading. EXPECT
    // is used because gtest's ASSERT macros need a function returning void.
    EXPECT_TRUE(runUntil([&] { return keyboard_->giftListLoadState() != LoadState::loading; }));
    runUntilIdle();
    window_->layoutIfNeeded();
    return keyboard_;
  }
  // Looks among the elements the keyboard has now, so it is of use only after open(), and gives
  // null for a gift that was filtered out or never loaded.
  std::shared_ptr<GiftKeyboardElement> element(uint64_t itemID) {
    for (const auto& e : keyboard_->elementArr())
      if (e->giftModel.itemID == itemID) return e;
    return nullptr;
  }
  // Moves the manual clock on by 2 seconds in 20 steps of 100 ms, running pending work after each
  // step so that work started by one step can finish in the next. That is well beyond the 0.25
  // second slide, and it also gives an unwanted extra request time to arrive before a count is
  // checked.
  void settle() {
    for (int i = 0; i < 20; ++i) {
      advance(std::chrono::milliseconds(100));
      runUntilIdle();
    }
  }

  // Optional because it needs the directory that the base's SetUp prepares, so it cannot be built
  // together with the fixture.
  std::optional<testing::UITestEnvironment> ui_;
  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<RecordingHost> host_;
  std::shared_ptr<GiftKeyboardViewController> keyboard_;
  std::function<rx::Signal<GiftSendQuantityList>()> quantityList_;
};

TEST_F(GiftKeyboardTest, TheCatalogueListsTheRegionsGiftsCheapestFirstAndLoadsOnce) {
  EXPECT_FALSE(GiftKeyboardViewController::initWithMode(3, 1001, manager_, {}));
  open(1);
  ASSERT_EQ(keyboard_->giftListLoadState(), LoadState::finishedSuccess);
  std::vector<uint64_t> ids;
  for (const auto& e : keyboard_->elementArr()) ids.push_back(e->giftModel.itemID);
  // By price: 0, 2, 10 and 50. Item 5 costs 1 and would stand second if gifts of other regions
  // were let in.
  EXPECT_EQ(ids, (std::vector<uint64_t>{3, 4, 1, 2001}));
  const int catalogue = api_->requestCount("gift_info_list_get");
  const int balances = api_->requestCount("point_balance_get");
  keyboard_->animateHideWithCompletion();
  settle();
  keyboard_->animateShowWithSuperview(*window_, {0, 115, 667, 260});
  // Balances are asked for on each show, the catalogue is not. Waiting for the new balance request
  // proves that the second show has done its loading step; without it, the unchanged catalogue
  // count below could pass merely because nothing had run yet.
  EXPECT_TRUE(runUntil([&] { return api_->requestCount("point_balance_get") > balances; }));
  settle();
  EXPECT_EQ(api_->requestCount("gift_info_list_get"), catalogue);
}

TEST_F(GiftKeyboardTest, AFailedCatalogueShowsNothingAndTheNextShowAsksAgain) {
  // Set before open() so that the first request meets it. The failure must cover that one request
  // only, since the second show has to get the normal catalogue.
  api_->setAnswer("gift_info_list_get", 500, nullptr, 1);
  open(1);
  EXPECT_EQ(keyboard_->giftListLoadState(), LoadState::finishedFailed);
  EXPECT_TRUE(keyboard_->elementArr().empty());
  keyboard_->animateHideWithCompletion();
  settle();
  keyboard_->animateShowWithSuperview(*window_, {0, 115, 667, 260});
  ASSERT_TRUE(runUntil([&] { return keyboard_->giftListLoadState() == LoadState::finishedSuccess; }));
  EXPECT_EQ(keyboard_->elementArr().size(), 4u);
}

TEST_F(GiftKeyboardTest, ThePagedGridFillsPagesRowByRowAndKeepsItsFramesUntilTheListChanges) {
  auto cv = std::make_shared<platform::ui::CollectionView>(
      Rect{0, 0, 320, 200}, std::make_shared<GiftKeyboardCollectionViewLayout>(2, 4));
  auto layout = std::static_pointer_cast<GiftKeyboardCollectionViewLayout>(cv->collectionViewLayout());
  std::vector<std::shared_ptr<KWCollElement>> items;
  // The datasource reads items through a reference, so changes to the vector appear at the next
  // refresh() and not before.
  auto ds = KWCollElementDatasource::create([&] { return items; });
  ds->setCollectionView(cv);
  cv->layoutIfNeeded();
  EXPECT_TRUE(layout->cache().empty());
  EXPECT_EQ(layout->contentWidth(), 0);
  for (uint64_t i = 0; i < 9; ++i)
    items.push_back(std::make_shared<GiftKeyboardElement>(gift(i, 1), GiftKeyboardOrientationMode::portrait));
  ds->refresh();
  cv->layoutIfNeeded();
  ASSERT_EQ(layout->cache().size(), 9u);
  // Two rows of four in 320 x 200 give cells of 80 x 100 and eight gifts a page. Nine gifts need
  // two pages, and a started page counts in full: 2 x 320 = 640.
  EXPECT_EQ(layout->contentWidth(), 640);
  // Item 5 is in the second row (5 / 4 = 1) and second column (5 % 4 = 1), hence x = 80 and y =
  // 100.
  EXPECT_EQ(layout->cache()[5].frame, (Rect{80, 100, 80, 100}));
  EXPECT_EQ(layout->cache()[8].frame, (Rect{320, 0, 80, 100}));  // page 2, top left
  // The rectangle starts one point inside page 2 and ends one point before its far edge, so the
  // result does not depend on whether frames that merely touch it count.
  auto page2 = layout->layoutAttributesForElementsInRect({321, 0, 318, 200});
  ASSERT_EQ(page2.size(), 1u);
  EXPECT_EQ(page2[0].indexPath.item(), 8);
  EXPECT_FALSE(layout->layoutAttributesForItem(platform::ui::IndexPath::forItem(9, 0)));
  EXPECT_FALSE(layout->layoutAttributesForItem(platform::ui::IndexPath::forItem(-1, 0)));
  // A new size alone does not recompute the cached frames: item 8 stays at 320 although a page is
  // now 400 wide. Whoever changes the list has to call resetCache(), as is done below, and only
  // then does the width become one page of 400.
  cv->setFrame({0, 0, 400, 300});
  cv->layoutIfNeeded();
  EXPECT_EQ(layout->cache()[8].frame, (Rect{320, 0, 80, 100}));
  items.resize(3);
  layout->resetCache();
  ds->refresh();
  cv->layoutIfNeeded();
  EXPECT_EQ(layout->cache().size(), 3u);
  EXPECT_EQ(layout->contentWidth(), 400);
}

TEST_F(GiftKeyboardTest, ASmallScreenShowsOneRowOfFourAndLandscapeShowsSquaresUnderTheBar) {
  tolvan::testing::GalleryFonts fonts;
  open(1, true);
  EXPECT_EQ(keyboard_->pagedLayout()->kNumOfRow(), 1);
  EXPECT_EQ(keyboard_->pagedLayout()->kNumItemPerPage(), 4);
  // open() is about to replace keyboard_, but the window would go on showing the old view.
  keyboard_->view()->removeFromSuperview();  // the picture shows the landscape keyboard alone
  open(2);
  // The order is top, left, bottom, right. The tool bar starts at the left inset, 30, while the
  // grid spans the full width and takes the insets as content inset, each with kLandscapeInset
  // added: 30 + 5 = 35 and 20 + 5 = 25.
  keyboard_->updateSafeInsetWithInsets({0, 30, 0, 20});
  window_->layoutIfNeeded();
  EXPECT_EQ(keyboard_->bottomView()->frame().height(), 45);
  EXPECT_EQ(keyboard_->bottomView()->frame().origin.x, 30);
  EXPECT_EQ(keyboard_->collectionView()->contentInset(), (platform::ui::EdgeInsets{5, 35, 5, 25}));
  EXPECT_LT(keyboard_->bottomView()->frame().origin.y, keyboard_->collectionView()->frame().origin.y);
  keyboard_->selectElement(element(1));
  settle();
  tolvan::testing::writeGalleryPicture(*window_, "gift_keyboard_landscape");
}

TEST_F(GiftKeyboardTest, TheToolBarFollowsTheChoiceAndEnablesSendOnlyWhenTheBalanceCovers) {
  open(1);
  // The bar belongs to this keyboard, so the reference would not outlast another open(). Balances
  // are set on the bar directly below, and no pending work is run in between, so no answer from
  // the devserver replaces them.
  auto& bar = *keyboard_->bottomView();
  EXPECT_EQ(bar.quantityBtn().currentTitle(), "1");
  EXPECT_FALSE(bar.sendBtn().isEnabled());
  keyboard_->selectElement(element(3));  // free
  EXPECT_EQ(bar.toolMode(), GiftToolViewMode::coin);
  // Each gift brings its own starting quantity: 50 for this free one, 10 for item 2001 and 1 for
  // item 1.
  EXPECT_EQ(bar.selectingQuantity(), 50);
  // Free gifts cannot be topped up for, so the button shrinks to nothing, but its frame changes
  // only when the bar is laid out.
  bar.layoutIfNeeded();
  EXPECT_EQ(bar.topupBtn().frame().width(), 0);
  keyboard_->selectElement(element(2001));
  EXPECT_EQ(bar.toolMode(), GiftToolViewMode::crystal);
  EXPECT_EQ(keyboard_->selectingQuanity(), 10);
  keyboard_->didSelectGiftQuantity(7);
  // Choosing the gift that is already chosen must not restart at its 10.
  keyboard_->selectElement(element(2001));  // the same gift keeps the viewer's quantity
  EXPECT_EQ(bar.selectingQuantity(), 7);
  keyboard_->selectElement(element(1));
  // A balance equal to the cost is enough: 10 x 1 against 10 enables send, and 9 disables it.
  bar.updateCrystalBalance(10);
  EXPECT_TRUE(bar.sendBtn().isEnabled());  // 10 x 1
  bar.updateCrystalBalance(9);
  EXPECT_FALSE(bar.sendBtn().isEnabled());
  bar.updateCrystalBalance(12345);
  EXPECT_EQ(bar.moneyLb().text(), formattedCommaDelimitedNumber(12345));
  // The cost is 999,990 against a balance of 12,345.
  bar.updateSelectingQuantity(99999);
  EXPECT_FALSE(bar.sendBtn().isEnabled());  // 10 x 99,999 in 64 bits
  keyboard_->resetSelection();
  EXPECT_EQ(bar.toolMode(), GiftToolViewMode::none);
  EXPECT_EQ(bar.selectingQuantity(), 1);
  EXPECT_FALSE(bar.sendBtn().isEnabled());
}

TEST_F(GiftKeyboardTest, TheQuantityListOffersTheRegionsConfigurationAndHandsBackTheChoice) {
  int fetches = 0;
  quantityList_ = [&fetches] {
    ++fetches;
    return rx::Signal<GiftSendQuantityList>::just(*GiftSendQuantityList::fromJSON(nlohmann::json::parse(
        R"({"items": [{"region": "sg", "quantity": [1, 66, 520], "quantity_free_gift": [5, 15]}]})")));
  };
  open(1);
  keyboard_->selectElement(element(1));
  keyboard_->toggleQuantitySelection();
  runUntilIdle();
  // Taken after the first toggle, since the list is made on demand. The same controller serves the
  // later openings, so this pointer can be used to the end of the test.
  auto list = keyboard_->quantityVC();
  ASSERT_TRUE(list && list->isVisible());
  EXPECT_EQ(list->quantities(), (std::vector<int64_t>{1, 66, 520}));
  // Each row is 40 high and the list adds 5 once: 125 for three rows.
  EXPECT_EQ(list->view()->frame().height(), 3 * 40 + 5);
  keyboard_->selectElement(element(3));  // another gift closes the list ...
  settle();
  EXPECT_FALSE(list->isVisible());
  keyboard_->toggleQuantitySelection();
  runUntilIdle();
  EXPECT_EQ(list->quantities(), (std::vector<int64_t>{5, 15}));  // ... and the free list is offered
  // The configuration holds both lists, so going from a paid to a free gift picks another one
  // without a second fetch.
  EXPECT_EQ(fetches, 1);
  // Row 1 is the second one, 15. Choosing it must reach the keyboard, the button's title and the
  // list itself, which closes.
  list->rows()[1]->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  settle();
  EXPECT_EQ(keyboard_->selectingQuanity(), 15);
  EXPECT_EQ(keyboard_->bottomView()->quantityBtn().currentTitle(), "15");
  EXPECT_FALSE(list->isVisible());
  // A touch outside the keyboard is not the keyboard's without the list; with it, it closes the list.
  EXPECT_FALSE(keyboard_->canHandleTouchAtPoint({10, -200}));
  // The same point, 200 above the keyboard's top edge, now gets the other answer. The call is more
  // than a question: it also starts closing the list.
  keyboard_->toggleQuantitySelection();
  runUntilIdle();
  EXPECT_TRUE(keyboard_->canHandleTouchAtPoint({10, -200}));
  settle();
  EXPECT_FALSE(list->isVisible());
}

TEST_F(GiftKeyboardTest, ALongQuantityListScrollsToItsLastRow) {
  nlohmann::json many = nlohmann::json::array();
  // The last quantity is 20 x 5 = 100, a value no other row has, so the final check shows that the
  // last row itself was hit.
  for (int q = 1; q <= 20; ++q) many.push_back(q * 5);
  quantityList_ = [many] {
    return rx::Signal<GiftSendQuantityList>::just(
        *GiftSendQuantityList::fromJSON(nlohmann::json{{"items", {{{"region", "sg"}, {"quantity", many}}}}}));
  };
  open(1);
  keyboard_->selectElement(element(1));
  keyboard_->toggleQuantitySelection();
  settle();
  auto list = keyboard_->quantityVC();
  ASSERT_TRUE(list && list->isVisible());
  ASSERT_EQ(list->rows().size(), 20u);
  platform::ui::InputDriver driver(window_);
  // Twenty rows do not fit on the landscape screen: the last is out of sight until the list is dragged.
  EXPECT_FALSE(driver.tap(*list->rows().back()));
  const auto area = driver.visibleRect(*list->view());
  // Each round tries the tap first and drags only if the row is still out of reach, so the loop
  // ends at the first tap that lands. The drag goes upwards, from 20 inside the visible bottom to
  // 20 inside the top. The sixth drag is not followed by a tap, so five have to be enough.
  for (int i = 0; i < 6 && !driver.tap(*list->rows().back()); ++i) {
    driver.drag({area.midX(), area.maxY() - 20}, {area.midX(), area.minY() + 20}, 0.3);
    settle();
  }
  settle();
  EXPECT_EQ(keyboard_->selectingQuanity(), 100);
}

TEST_F(GiftKeyboardTest, APaidGiftIsSentOncePerTapAndTheBalanceIsTheServers) {
  // Set before open(), whose balance request should already find 100.
  api_->setCrystalBalance(42, 100);
  api_->setGiftingStatus(3, 100);
  open(2);
  ASSERT_TRUE(runUntil([&] { return keyboard_->bottomView()->currentCrystalBalance() == 100; }));
  keyboard_->selectElement(element(1));
  keyboard_->didSelectGiftQuantity(3);
  keyboard_->sendSelectedGift();
  // Both calls come before any pending work runs, so the second finds the send still in flight and
  // is dropped, not queued.
  keyboard_->sendSelectedGift();  // a double tap while the first is in flight
  ASSERT_TRUE(runUntil([&] { return host_->sent == 1; }));
  settle();
  EXPECT_EQ(api_->requestCount("point_gift_send"), 1);
  // 3 x 10 = 30 crystals leave 70. The devserver, the tool bar and the manager must agree on it,
  // which shows that the answer's balance went to both sides of the app.
  EXPECT_EQ(api_->crystalBalance(42), 70u);
  EXPECT_EQ(keyboard_->bottomView()->currentCrystalBalance(), 70);
  EXPECT_EQ(manager_->crystalBalance(), 70u);
  auto requests = liveRequests("point_gift_send");
  ASSERT_EQ(requests.size(), 1u);
  const auto body = nlohmann::json::parse(requests[0].body);
  EXPECT_EQ(body["item_id"], 1);
  EXPECT_EQ(body["amount"], 3);
  EXPECT_EQ(body["channel_id"], 1001);
  EXPECT_TRUE(runUntil([&] { return api_->requestCount("free_gift_by_gifting_status") == 1; }));
  // The day's count in the announcement is the server's, with this gift's
  // three coins in it (the HUD may still be fading in: its labels are read).
  std::function<bool(const platform::ui::View&)> shows = [&](const platform::ui::View& v) {
    auto* label = dynamic_cast<const platform::ui::Label*>(&v);
    // The status was set to 3 of 100 and three gifts were sent: 3 + 3 = 6.
    if (label && label->text() == "6 of 100 free coins earned today") return true;
    for (const auto& child : v.subviews())
      if (shows(*child)) return true;
    return false;
  };
  EXPECT_TRUE(runUntil([&] { return shows(*window_); }));
  // After the answer the next tap sends again; without a toast view the host
  // still hears of the send, but no announcement is asked for.
  host_->toast.reset();
  // Gift and quantity survive a send, so nothing has to be chosen again, and the remaining 70
  // covers another 30.
  keyboard_->sendSelectedGift();
  ASSERT_TRUE(runUntil([&] { return host_->sent == 2; }));
  settle();
  EXPECT_EQ(api_->requestCount("point_gift_send"), 2);
  EXPECT_EQ(api_->requestCount("free_gift_by_gifting_status"), 1);
  // Nothing chosen: nothing is sent.
  keyboard_->resetSelection();
  // Calls the method directly, past the disabled button, so it is the method's own check for a
  // missing choice that is tested.
  keyboard_->sendSelectedGift();
  settle();
  EXPECT_EQ(api_->requestCount("point_gift_send"), 2);
}

TEST_F(GiftKeyboardTest, TooFewCrystalsOrCoinsDisableSendAndARefusedSendShowsTheError) {
  api_->setCrystalBalance(42, 20);
  api_->setCoinBalance(42, 10);
  open(1);
  // Both balances arrive in answers of their own.
  ASSERT_TRUE(runUntil([&] {
    return keyboard_->bottomView()->currentCrystalBalance() == 20 &&
           keyboard_->bottomView()->currentCoinBalance() == 10;
  }));
  keyboard_->selectElement(element(2001));  // 50 x 10 > 20
  EXPECT_FALSE(keyboard_->bottomView()->sendBtn().isEnabled());
  keyboard_->selectElement(element(3));  // 50 free gifts > 10 coins
  EXPECT_FALSE(keyboard_->bottomView()->sendBtn().isEnabled());
  // A free gift costs one coin each whatever its listed price, so ten gifts use up the 10 coins
  // exactly and send is enabled.
  keyboard_->didSelectGiftQuantity(10);
  keyboard_->bottomView()->updateSelectingQuantity(10);
  EXPECT_TRUE(keyboard_->bottomView()->sendBtn().isEnabled());
  keyboard_->sendSelectedGift();
  ASSERT_TRUE(runUntil([&] { return host_->sent == 1; }));
  EXPECT_EQ(api_->coinBalance(42), 0u);
  ASSERT_TRUE(runUntil([&] { return keyboard_->bottomView()->currentCoinBalance() == 0; }));
  // The server refuses (the balance moved elsewhere): the error shows, the keyboard stays.
  keyboard_->selectElement(element(2001));  // 10 x 50 on a server balance of 20
  // Only the bar is told of 1000 crystals, so 10 x 50 = 500 passes the check on this side while
  // the devserver still counts 20 and refuses.
  keyboard_->bottomView()->updateCrystalBalance(1000);
  keyboard_->sendSelectedGift();
  // A refusal must clear the sending state too, or the keyboard would ignore every later tap on
  // send.
  ASSERT_TRUE(runUntil([&] { return !keyboard_->isSending(); }));
  runUntilIdle();
  EXPECT_EQ(host_->sent, 1);
  // The window is the host's toast view here, so the error is looked for there. didSendGift is not
  // called for a refused send, and the count stays at 1.
  EXPECT_TRUE(platform::ui::ProgressHUD::HUDForView(*window_));
  EXPECT_EQ(api_->crystalBalance(42), 20u);
}

}  // namespace
}  // namespace tolvan
