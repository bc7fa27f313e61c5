// Pictures for eyes: every kind of message row, sent and received, in the
// light and the dark theme (ui_gallery/chat_messages_<theme>.png).
#include <gtest/gtest.h>

#include "chat/screens/KWGameShareServicesTestSupport.h"
#include "chat/screens/KWMessageListTestSupport.h"
#include "chat/screens/KWNonSystemMessageDatasource.h"
#include "platform/ui/Image.h"
#include "platform/webimage/WebImageManager.h"
#include "ui/GalleryTestSupport.h"
#include "ui/elements/RZRootElement.h"
#include "ui/theme/KWThemeChatMessage.h"

namespace tolvan {
namespace {

using testing::KWMessageListTest;

class KWMessageGalleryTest : public KWMessageListTest {};

// Runs thirteen stored messages through the real datasource and table, once per theme, and writes
// each result as a picture. Nothing is compared here, so a wrong look is found only by viewing the
// output.
TEST_F(KWMessageGalleryTest, EveryRowKindSentAndReceivedInBothThemes) {
  testing::GalleryFonts fonts;
  // Pictures as if the web-image manager had them already.
  auto images = platform::webimage::WebImageManager::shared();
  // The cache is keyed by address, so these strings must stay equal to the ones in the elements
  // below; a mismatch would leave the row waiting for a download.
  images->saveImageToCache(testing::galleryPhoto(400, 300, 0),
                           *platform::URL::parse("https://cdn.example.com/wide.png"));
  images->saveImageToCache(testing::galleryPhoto(120, 120, 1),
                           *platform::URL::parse("https://cdn.example.com/sticker.png"));
  KWMessageElement picture;
  picture.type = KWMessageElement::Image;
  picture.imageKind = KWMessageElement::FileService;
  picture.thumbnailURL = "https://cdn.example.com/wide.png";
  // Copies the picture element and changes only the address, to one that is not put in the cache,
  // so this row is drawn without its picture.
  KWMessageElement pending = picture;
  pending.thumbnailURL = "https://cdn.example.com/never-arrives.png";
  KWMessageElement sticker;
  sticker.type = KWMessageElement::Sticker;
  sticker.stickerURL = "https://cdn.example.com/sticker.png";
  KWRichTextRun link;
  link.type = KWRichTextRun::Link, link.text = "example.com", link.url = "https://example.com";
  const KWChatObjectID group(77, 3);
  // Builds a share card of the given display type. The messages below use type 1 with a text, type
  // 2 with a picture and type 3 with neither; title, link and app id are the same throughout.
  auto game = [](uint32_t type, const char* text, const char* image) {
    KWAppInfo app;
    app.displayType = type;
    app.title = "Puzzle Night";
    app.text = text;
    app.image = image;
    app.uris = {"https://example.com/play"};
    app.appID = 42;
    return KWMessageElement::ofApp(app);
  };
  testing::KWTestGameShareServices games;
  // Answers every id with the same name and rank and echoes the id asked for.
  games.onGameObjectForGameID = [](uint32_t id) {
    return KWGameShareGame{id, "Puzzle Night", "", "Rank #3"};
  };
  // Registers a copy of games, so its hook has to be set before this line; a later change to the
  // local object would not reach the rows.
  listPorts_->provide<KWGameShareServices>(std::make_shared<testing::KWTestGameShareServices>(games));

  for (KWThemeType theme : {KWThemeType(1), KWThemeType(0)}) {
    // Set before the list is built, so that the rows and the table's background colour below come
    // from the same theme.
    KWThemeManager::sharedInstance()->setCurrentThemeType(theme);
    // A new source for each pass keeps the second theme's list free of anything the first one did
    // to its source.
    source_ = std::make_shared<testing::KWScriptedListSource>();
    // The times form four clusters, at 9:00, 9:05, 9:30 and 10:00, with neighbours in a cluster at
    // most twenty seconds apart. The first ten messages have a server id; the last three have only
    // a seq and a status, 1 for the two still sending and 2 for the failed one.
    source_->stored = {
        msg({.serverID = 1,
             .time = at(9, 0, 0),
             .elements = {text("Hello there! Are we still on for tonight?")},
             .chat = group}),
        msg({.serverID = 2,
             .from = kMe,
             .time = at(9, 0, 20),
             .elements = {KWMessageElement::richText({KWRichTextRun::plain("Yes, see "), link})},
             .chat = group}),
        msg({.serverID = 3, .time = at(9, 5, 0), .elements = {picture}, .chat = group}),
        msg({.serverID = 4, .from = kMe, .time = at(9, 5, 10), .elements = {picture}, .chat = group}),
        msg({.serverID = 5, .from = kCarol, .time = at(9, 5, 20), .elements = {sticker}, .chat = group}),
        msg({.serverID = 6, .from = kMe, .time = at(9, 5, 30), .elements = {sticker}, .chat = group}),
        msg({.serverID = 7,
             .time = at(9, 30, 0),
             .elements = {game(1, "I scored 12,400 points. Beat it?", "")},
             .chat = group}),
        msg({.serverID = 8,
             .from = kMe,
             .time = at(9, 30, 10),
             .elements = {game(3, "", "")},
             .chat = group}),
        msg({.serverID = 9,
             .time = at(9, 30, 20),
             .elements = {game(2, "", "https://cdn.example.com/wide.png")},
             .chat = group}),
        msg({.serverID = 10,
             .from = kMe,
             .time = at(9, 30, 30),
             .elements = {game(2, "", "https://cdn.example.com/wide.png")},
             .chat = group}),
        msg({.seq = 8,
             .from = kMe,
             .time = at(10, 0, 0),
             .elements = {text("Sending…")},
             .status = 1,
             .chat = group}),
        msg({.seq = 9,
             .from = kMe,
             .time = at(10, 0, 5),
             .elements = {text("This one failed")},
             .status = 2,
             .chat = group}),
        msg({.seq = 10,
             .from = kMe,
             .time = at(10, 0, 9),
             .elements = {pending},
             .status = 1,
             .chat = group}),
    };
    // A table makes cells only for rows inside its bounds, so the frame has to be tall enough for
    // the whole list. Adding messages may call for more height.
    table_->setFrame({0, 0, 375, 2300});
    auto ds = KWNonSystemMessageDatasource::create(
        chatVM(group, 1), table_, std::weak_ptr<KWMessageProtocol>(),
        std::weak_ptr<KWMessageBaseDatasourceDelegate>(), source_, listContext_);
    // The order matters: pending work runs first, refresh then updates the list, and layout makes
    // the cells, whose picture loads need the second idle run before the picture is written.
    runUntilIdle();
    ds->refresh();
    table_->layoutIfNeeded();
    runUntilIdle();  // the cards' pictures, loaded by their cells
    table_->setBackgroundColor(currentAppTheme()->chatMessage()->colorMessageTable());
    testing::writeGalleryPicture(*table_, "chat_messages");
  }
}

}  // namespace
}  // namespace tolvan
