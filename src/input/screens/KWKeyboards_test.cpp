// The emoji keyboard (either list, filled when the manager signals, cells
// of 38 × 46 that retry a failed picture after a minute), the live chat's
// keyboard view (the sticker keyboard made on first use, tabs kept across
// theme changes, taps reaching the delegate) and the sticker keyboard
// (channel stickers locked for viewers who do not subscribe, the hint and
// its 3 s, the cell sizes).
#include <gtest/gtest.h>

#include "input/screens/KWEmojiKeyboardView.h"
#include "input/screens/KWInputScreensTestSupport.h"
#include "input/screens/KWKeyboardEmojiElement.h"
#include "input/screens/KWKeyboardView.h"
#include "input/screens/KWStickerKeyboardView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/webimage/WebImageManager.h"
#include "rx/Subject.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;

// One recorder serves as delegate for a lone emoji keyboard, a lone sticker keyboard and the
// combined view. Only the combined view's callbacks set from, so a non-null from shows that a tap
// travelled through KWKeyboardView.
struct Taps : KWEmojiKeyboardViewDelegate, KWKeyboardViewDelegate, KWStickerKeyboardViewDelegate {
  void emojiKeyboardViewDidTapEmoticon(KWEmojiKeyboardView&,
                                       const std::shared_ptr<KWRichTextElementEmoticon>& e) override {
    emoticons.push_back(e);
  }
  void kwKeyboardViewDidTapEmoticon(KWKeyboardView& v,
                                    const std::shared_ptr<KWRichTextElementEmoticon>& e) override {
    from = &v;
    emoticons.push_back(e);
  }
  void kwKeyboardViewDidTapSticker(KWKeyboardView& v, const KWLiveSticker& s) override {
    from = &v;
    stickers.push_back(s.stickerId);
  }
  void stickerKeyboardViewDidTapSticker(KWStickerKeyboardView&, const KWLiveSticker& s) override {
    stickers.push_back(s.stickerId);
  }
  std::vector<std::shared_ptr<KWRichTextElementEmoticon>> emoticons;
  std::vector<uint64_t> stickers;
  KWKeyboardView* from = nullptr;
};

// The stickers share one picture, so tests tell them apart by id alone.
KWLiveSticker sticker(uint64_t id) {
  return {id, "http://cdn.devserver.test/mox/resource/emoji/emoj/smile.png", 1};
}

// Sticker lists arrive only when a test calls sendNext on stickerLists_, which lets a test look at
// a keyboard before and after loading. networkReachable is left unset, so no reload after an error
// takes part here.
class KWKeyboardsTest : public testing::KWInputUITest {
 protected:
  void SetUp() override {
    KWInputUITest::SetUp();
    taps_ = std::make_shared<Taps>();
    // Counting the calls and keeping the channel id lets tests prove when a keyboard loads and for
    // which channel.
    stickerServices_.tvStickerByChannel = [this](uint64_t channel) {
      ++stickerRequests_;
      requestedChannel_ = channel;
      return stickerLists_.signal();
    };
    stickerServices_.shareURLForChannel = [](uint64_t id) {
      return "https://live.tolvan.test/" + std::to_string(id);
    };
  }
  // The ids follow the order in which the keyboard shows the groups: 1 and 2 are channel stickers,
  // 3 is available, 4 is default. The subscribed flag therefore affects only 1 and 2.
  KWLiveStickerLists lists(bool subscribed) {
    KWLiveStickerLists l;
    l.channelStickers = {sticker(1), sticker(2)};
    l.availableStickers = {sticker(3)};
    l.defaultStickers = {sticker(4)};
    l.isChannelSubscribed = subscribed;
    return l;
  }
  std::shared_ptr<Taps> taps_;
  KWStickerKeyboardServices stickerServices_;
  rx::Subject<KWLiveStickerLists> stickerLists_;
  int stickerRequests_ = 0;
  uint64_t requestedChannel_ = 0;
};

TEST_F(KWKeyboardsTest, TheLiveChatKeyboardStartsEmptyAndFillsWhenTheManagerSignals) {
  auto cached = std::make_shared<KWEmoticonManager::RegionEmojis>();
  KWEmoticonManager::Services services;
  // The lambda reads through the shared pointer at each call, so the test can swap the cached list
  // later without setting the services again.
  services.cachedTVEmojisByRegion = [cached] { return *cached; };
  rx::Subject<KWEmoticonManager::RegionEmojis> regionLists;
  services.tvEmojisByRegion = [regionLists] { return regionLists.signal().take(1); };
  emoticons_->setServices(services);
  emoticons_->streamDidLoadAllManagers();

  auto live = KWEmojiKeyboardView::create({0, 0, 375, 200}, KWEmojiKeyboardView::LiveChat, taps_, emoticons_);
  auto chat = KWEmojiKeyboardView::create({0, 0, 320, 200}, KWEmojiKeyboardView::Chat, taps_, emoticons_);
  EXPECT_TRUE(live->emoticons().empty());
  // The chat list has its 40 emoticons before any region list arrives; only the live list depends
  // on the signal.
  EXPECT_EQ(chat->emoticons().size(), 40u);
  *cached = std::make_shared<const KWLiveChatEmojiList>(
      *KWLiveChatEmojiList::fromJSON({{"root_url", "http://cdn.devserver.test/mox/resource/emoji/emoj"},
                                      {"common_emoji_list", {{{"name", "smile"}}}},
                                      {"region_emoji_list", {{{"name", "laugh"}}, {{"name", "wink"}}}}}));
  // The cached value was replaced just before this, so the cache and the signal give the same
  // list, whichever one is read.
  regionLists.sendNext(*cached);
  ASSERT_EQ(live->emoticons().size(), 3u);
  // Region emojis come before common ones, giving laugh, wink, smile, although the JSON names the
  // common list first.
  EXPECT_EQ(live->emoticons()[0]->path, "laugh");
  EXPECT_EQ(live->emoticons()[2]->path, "smile");

  // Items are 38 × 46 whatever the grid; the grid scrolls sideways.
  for (auto* keyboard : {live.get(), chat.get()}) {
    keyboard->layoutIfNeeded();
    auto& grid = keyboard->collectionView();
    grid.layoutIfNeeded();
    auto cell = grid.cellForItem(platform::ui::IndexPath::forItem(0, 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->frame().size, (platform::ui::Size{38, 46}));
  }
  // Forty items in four rows of a 200-point grid: ten columns side by side,
  // wider than the 320-point grid, which scrolls sideways to the last ones.
  chat->collectionView().layoutIfNeeded();
  EXPECT_EQ(chat->collectionView().contentSize().width, 10 * 38);
  EXPECT_GT(chat->collectionView().contentSize().width, chat->collectionView().bounds().width());
  EXPECT_LE(chat->collectionView().contentSize().height, chat->collectionView().bounds().height());

  // A tap hands the emoticon over; without a delegate nothing happens.
  window_->addSubview(chat);
  ASSERT_TRUE(driver_->tapAccessibilityId("emoji:" + chatEmoticon(1)->path));
  ASSERT_EQ(taps_->emoticons.size(), 1u);
  EXPECT_EQ(taps_->emoticons[0], chatEmoticon(1));
  chat->setDelegate({});
  // The result of this tap isn't checked; what matters is that the recorded count stays at 1 once
  // the delegate is cleared.
  driver_->tapAccessibilityId("emoji:" + chatEmoticon(1)->path);
  EXPECT_EQ(taps_->emoticons.size(), 1u);
}

// Follows one cell on the test clock: the first request fails, nothing more is asked for at 59 s,
// and the second request goes out at 60 s.
TEST_F(KWKeyboardsTest, AnEmojiPictureThatFailsIsTriedAgainAfterAMinute) {
  auto emoticon = KWRichTextElementEmoticon::initWithPath(
      "emoj/late.png", platform::URL::parse("http://cdn.devserver.test/mox/resource/emoji/emoj/late.png"));
  auto cell = std::make_shared<KWKeyboardEmojiElementCell>();
  cell->setEmoticonElem(emoticon);
  const std::string path = "/mox/resource/emoji/emoj/late.png";
  ASSERT_TRUE(runUntil([&] { return emoticonFiles_->requestCount(path) == 1; }));
  // The minute counts from the failed answer, which comes after the request.
  ASSERT_TRUE(runUntil(
      [&] { return platform::webimage::WebImageManager::shared()->isFailedURL(*emoticon->imageURL); }));
  runUntilIdle();
  EXPECT_FALSE(cell->imageView().image());
  // The file is put in place before the clock moves, so an early retry would succeed and show up
  // in the request count below.
  emoticonFiles_->setFile(path, emoticonFiles_->file("/mox/resource/emoji/emoj/smile.png"));
  advance(59s);
  runUntilIdle();
  EXPECT_EQ(emoticonFiles_->requestCount(path), 1u);
  // Brings the total to 60 s, when the retry falls due.
  advance(1s);
  ASSERT_TRUE(runUntil([&] { return cell->imageView().image() != nullptr; }));
  EXPECT_EQ(emoticonFiles_->requestCount(path), 2u);
}

TEST_F(KWKeyboardsTest, TheStickerTabMakesItsKeyboardOnFirstUseAndKeepsItAcrossThemes) {
  auto view = KWKeyboardView::create(77, KWEmojiKeyboardView::LiveChat, taps_, emoticons_, stickerServices_);
  view->setFrame({0, 0, 375, 240});
  window_->addSubview(view);
  // Layout has to run first, since the frames checked below and the tab taps both depend on it.
  window_->layoutIfNeeded();
  EXPECT_FALSE(view->stickerKeyboard());
  EXPECT_EQ(stickerRequests_, 0);
  EXPECT_NEAR(view->emoticonTab().frame().width(), 64.01, 1e-9);
  EXPECT_EQ(view->emoticonTab().frame().height(), 37);
  EXPECT_NEAR(view->stickerTab().frame().x(), 64.01, 1e-9);
  // No sticker keyboard exists yet, so this takes the path where the view only stores the link
  // until the keyboard is made.
  view->setChatChannelLink("https://live.tolvan.test/alias");

  ASSERT_TRUE(driver_->tapAccessibilityId("keyboardView.stickerTab"));
  ASSERT_TRUE(view->stickerKeyboard());
  EXPECT_EQ(view->currentTab(), KWKeyboardView::StickerTab);
  // Exactly one load, made by the tap: the count was 0 before it.
  EXPECT_EQ(stickerRequests_, 1);
  EXPECT_EQ(requestedChannel_, 77u);
  EXPECT_TRUE(view->emojiKeyboard().isHidden());
  EXPECT_EQ(view->stickerKeyboard()->frame(), view->emojiKeyboard().frame());

  // The theme change reaches configureTheme, which applies the current tab again; the sticker tab
  // must survive that.
  themes().setCurrentThemeType(KWThemeTypeDark);
  EXPECT_EQ(view->currentTab(), KWKeyboardView::StickerTab);
  EXPECT_FALSE(view->stickerKeyboard()->isHidden());

  // A subscribed list leaves sticker 1 unlocked, so its tap goes to the delegate instead of
  // raising the hint. Layout then has to run for the grid to have cells to tap.
  stickerLists_.sendNext(lists(true));
  window_->layoutIfNeeded();
  ASSERT_TRUE(driver_->tapAccessibilityId("sticker:1"));
  EXPECT_EQ(taps_->stickers, std::vector<uint64_t>{1});
  EXPECT_EQ(taps_->from, view.get());

  ASSERT_TRUE(driver_->tapAccessibilityId("keyboardView.emojiTab"));
  EXPECT_TRUE(view->stickerKeyboard()->isHidden());
  EXPECT_FALSE(view->emojiKeyboard().isHidden());
  // 7 is neither tab, so the call is ignored and the emoji tab stays selected.
  view->updateTabUI(7);
  EXPECT_EQ(view->currentTab(), KWKeyboardView::EmojiTab);
}

TEST_F(KWKeyboardsTest, ChannelStickersAreLockedForViewersWithoutASubscription) {
  auto keyboard = KWStickerKeyboardView::create({0, 0, 375, 200}, 42, taps_, stickerServices_);
  window_->addSubview(keyboard);
  stickerLists_.sendNext(lists(false));
  const auto& items = keyboard->stickerElemArr();
  ASSERT_EQ(items.size(), 4u);
  // Two channel stickers are locked; the available and the default one stay open without a
  // subscription.
  EXPECT_TRUE(items[0]->stickerModel.isDisable);
  EXPECT_TRUE(items[1]->stickerModel.isDisable);
  EXPECT_FALSE(items[2]->stickerModel.isDisable);
  EXPECT_FALSE(items[3]->stickerModel.isDisable);
  window_->layoutIfNeeded();
  auto cell = keyboard->collectionView().cellForItem(platform::ui::IndexPath::forItem(0, 0));
  ASSERT_TRUE(cell);
  // The dimming is on the picture, so the check reads the image view's alpha and not the cell's.
  EXPECT_EQ(static_cast<KWKeyboardStickerElementCell*>(cell)->imageView().alpha(), 0.25);

  // A locked sticker shows the hint with the channel's share link for 3 s.
  ASSERT_TRUE(driver_->tapAccessibilityId("sticker:1"));
  EXPECT_TRUE(taps_->stickers.empty());
  ASSERT_TRUE(keyboard->unlockView());
  // No link has been set on this keyboard, so the text falls back to shareURLForChannel with
  // channel 42.
  EXPECT_EQ(keyboard->unlockLabel()->text(),
            "Subscribe to https://live.tolvan.test/42 to unlock these stickers");
  // Stops 100 ms short of the 3 s to prove that the hint doesn't leave early.
  advance(2900ms);
  runUntilIdle();
  EXPECT_TRUE(keyboard->unlockView());
  advance(100ms);
  runUntilIdle();
  EXPECT_FALSE(keyboard->unlockView());
  // Tapping the hint hides it at once.
  keyboard->setChannelLink("https://live.tolvan.test/alias");
  driver_->tapAccessibilityId("sticker:2");
  // A link that was set takes the place of the share URL.
  EXPECT_EQ(keyboard->unlockLabel()->text(),
            "Subscribe to https://live.tolvan.test/alias to unlock these stickers");
  ASSERT_TRUE(driver_->tapAccessibilityId("stickerKeyboard.unlock"));
  EXPECT_FALSE(keyboard->unlockView());
  // Available and default stickers send.
  driver_->tapAccessibilityId("sticker:3");
  EXPECT_EQ(taps_->stickers, std::vector<uint64_t>{3});

  // Subscribed now: the next list unlocks them.
  stickerLists_.sendNext(lists(true));
  // The first subscription is still open, so a second list rebuilds the elements with new lock
  // flags and needs no new request.
  EXPECT_FALSE(keyboard->stickerElemArr()[0]->stickerModel.isDisable);
  window_->layoutIfNeeded();
  driver_->tapAccessibilityId("sticker:1");
  // The 3 is left from the earlier tap; the 1 is the sticker that was locked before.
  EXPECT_EQ(taps_->stickers, (std::vector<uint64_t>{3, 1}));
}

TEST_F(KWKeyboardsTest, StickerCellsShareTheGridInFourColumnsAndTwoRows) {
  KWKeyboardStickerElement element({sticker(1), false});
  platform::ui::CollectionViewFlowLayout layout;
  // Width: 375 less the side insets 15.5 and 10.5 is 349, less three column gaps of 26 is 271, and
  // a quarter of that is 67.75. Height: 200 less the insets 25.5 and 23.5 is 151, less one row gap
  // of 20.5 is 130.5, and half of that is 65.25.
  EXPECT_EQ(element.cellSizeWithCollectionViewSize({375, 200}, layout), (platform::ui::Size{67.75, 65.25}));

  // On screen the grid keeps its insets: the first sticker 15.5 in from the
  // left and 25.5 under the border, the second one row below it.
  auto keyboard = KWStickerKeyboardView::create({0, 0, 375, 200}, 42, taps_, stickerServices_);
  window_->addSubview(keyboard);
  stickerLists_.sendNext(lists(true));
  window_->layoutIfNeeded();
  auto& grid = keyboard->collectionView();
  auto* first = grid.cellForItem(platform::ui::IndexPath::forItem(0, 0));
  // A grid that scrolls sideways fills each column from the top before starting the next, so item
  // 1 lies below item 0 and not beside it.
  auto* second = grid.cellForItem(platform::ui::IndexPath::forItem(1, 0));
  ASSERT_TRUE(first && second);
  // Converting to the keyboard's coordinates takes in the grid's scroll offset, so a wrong
  // starting offset would show here.
  const auto f = first->convertRect(first->bounds(), keyboard.get());
  const auto s = second->convertRect(second->bounds(), keyboard.get());
  EXPECT_DOUBLE_EQ(f.x(), 15.5);
  EXPECT_DOUBLE_EQ(f.y(), grid.frame().y() + 25.5);
  EXPECT_DOUBLE_EQ(s.x(), 15.5);
  // Measured from the bottom of the first cell, because the border line makes the real grid
  // slightly lower than 200 and the cell height then isn't exactly 65.25.
  EXPECT_DOUBLE_EQ(s.y(), f.maxY() + 20.5);
}

}  // namespace
}  // namespace tolvan
