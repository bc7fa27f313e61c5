// Pictures for eyes of the chat input in light and dark: the toolbar empty
// and with text and emoticons, the emoji keyboard, and the live chat's
// keyboard view on its emoji and its sticker tab with the unlock hint.
#include <gtest/gtest.h>

#include "input/screens/KWEmojiKeyboardView.h"
#include "input/screens/KWInputScreensTestSupport.h"
#include "input/screens/KWKeyboardEmojiElement.h"
#include "input/screens/KWKeyboardView.h"
#include "input/screens/KWStickerKeyboardView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "rx/Subject.h"
#include "ui/GalleryTestSupport.h"

namespace tolvan {
namespace {

class KWInputGalleryTest : public testing::KWInputUITest {};

TEST_F(KWInputGalleryTest, ToolbarAndKeyboardsInBothThemes) {
  testing::GalleryFonts fonts;
  // The chat list's own pictures, loaded from the CDN as the keyboard does.
  auto chat = KWEmojiKeyboardView::create({0, 0, 375, 200}, KWEmojiKeyboardView::Chat, {}, emoticons_);
  window_->addSubview(chat);
  // The outer layout gives the collection view its frame; its own layout pass then produces the
  // visible cells that the wait below inspects.
  window_->layoutIfNeeded();
  chat->collectionView().layoutIfNeeded();
  ASSERT_TRUE(runUntil([&] {
    for (const auto& cell : chat->collectionView().visibleCells())
      if (!static_cast<KWKeyboardEmojiElementCell&>(*cell).imageView().image()) return false;
    // With no visible cells the loop above has nothing to reject, so an empty grid must count as
    // not ready or the wait would end at once.
    return !chat->collectionView().visibleCells().empty();
  }));

  rx::Subject<KWLiveStickerLists> stickers;
  KWStickerKeyboardServices services;
  // Every channel id gets the same signal. The block holds a copy of the subject, and the test
  // relies on sendNext() on the original reaching it.
  services.tvStickerByChannel = [stickers](uint64_t) { return stickers.signal(); };
  auto cached = std::make_shared<KWEmoticonManager::RegionEmojis>(std::make_shared<const KWLiveChatEmojiList>(
      *KWLiveChatEmojiList::fromJSON({{"root_url", "http://cdn.devserver.test/mox/resource/emoji/emoj"},
                                      {"common_emoji_list", {{{"name", "smile"}}, {{"name", "wink"}}}},
                                      {"region_emoji_list", {{{"name", "love"}}, {{"name", "cry"}}}}})));
  KWEmoticonManager::Services emojiServices;
  emojiServices.cachedTVEmojisByRegion = [cached] { return *cached; };
  // The region list goes in after the chat keyboard has loaded its pictures and before the first
  // live-chat keyboard is created in the loop.
  emoticons_->setServices(emojiServices);

  // The theme is switched before the toolbar and live keyboard of each pass are built. The chat
  // keyboard is shared by both passes, so its second picture depends on it following the theme
  // change by itself.
  for (auto theme : {KWThemeTypeLight, KWThemeTypeDark}) {
    themes().setCurrentThemeType(theme);
    auto toolbar = makeToolbar();
    auto board = testing::galleryBoard(44);
    toolbar->setFrame({0, 0, 375, 44});
    board->addSubview(toolbar);
    testing::writeGalleryPicture(*board, "input_toolbar_empty");

    window_->addSubview(board);  // typing needs the toolbar in the window
    toolbar->becomeFirstResponder();
    driver_->typeText("Good morning ");
    tapEmoticon(*toolbar, 0);
    driver_->typeText(" see you at 9 ");
    tapEmoticon(*toolbar, 4);
    // The send button springs in over half a second: the picture shows where
    // it lands, not where the spring starts.
    advance(std::chrono::seconds(1));
    runUntilIdle();
    // The height is asked for after typing, since it depends on the content. Toolbar and board get
    // the same value so that the picture neither cuts the text nor leaves a gap.
    toolbar->setFrame({0, 0, 375, toolbar->requiredHeight()});
    board->setFrame({0, 0, 375, toolbar->requiredHeight()});
    board->removeFromSuperview();
    testing::writeGalleryPicture(*board, "input_toolbar_text");
    toolbar->resignFirstResponder();
    toolbar->removeFromSuperview();

    auto keyboardBoard = testing::galleryBoard(200);
    // The chat keyboard is moved from the window to the board for its picture and put back
    // afterwards, so the next pass starts with it in the same place.
    chat->removeFromSuperview();
    chat->setFrame({0, 0, 375, 200});
    keyboardBoard->addSubview(chat);
    testing::writeGalleryPicture(*keyboardBoard, "input_emoji_keyboard");
    chat->removeFromSuperview();
    window_->addSubview(chat);

    auto live = KWKeyboardView::create(1001, KWEmojiKeyboardView::LiveChat, {}, emoticons_, services);
    auto liveBoard = testing::galleryBoard(240);
    live->setFrame({0, 0, 375, 240});
    liveBoard->addSubview(live);
    testing::writeGalleryPicture(*liveBoard, "input_keyboard_view_emoji");
    // The tab is chosen before the sticker lists are sent, so the lists arrive at a keyboard that
    // is already showing stickers.
    live->updateTabUI(KWKeyboardView::StickerTab);
    KWLiveStickerLists lists;
    // Ids run from 1 while the names start at index 0: id 1 gets smile and id 6 gets angry. The
    // modulo keeps the index in range should the loop be made longer.
    for (uint64_t i = 1; i <= 6; ++i) {
      static const char* names[] = {"smile", "laugh", "wink", "love", "cry", "angry"};
      lists.channelStickers.push_back(
          {i, std::string("http://cdn.devserver.test/mox/resource/emoji/emoj/") + names[(i - 1) % 6] + ".png",
           1});
    }
    lists.defaultStickers = {{9, "http://cdn.devserver.test/mox/resource/emoji/emoj/cool.png", 1}};
    stickers.sendNext(lists);
    window_->addSubview(liveBoard);
    liveBoard->layoutIfNeeded();
    // The condition never holds, so this simply runs the loop for 300 ms with the board in the
    // window. The result is not asserted because a timeout is the expected outcome.
    runUntil([&] { return false; }, std::chrono::milliseconds(300));
    liveBoard->removeFromSuperview();
    testing::writeGalleryPicture(*liveBoard, "input_keyboard_view_stickers");
    live->stickerKeyboard()->setChannelLink("https://live.tolvan.test/demo");
    // Uses the sticker with id 1 from the list just sent, after the channel link has been set.
    // Only this last picture of the pass shows the hint.
    live->stickerKeyboard()->showUnlockStickerView(lists.channelStickers[0]);
    testing::writeGalleryPicture(*liveBoard, "input_keyboard_view_unlock");
  }
}

}  // namespace
}  // namespace tolvan
