// The message rows and their bubble cells: sizes and cached heights, picture
// loading and fallbacks, copying, the bubble's layout, status view and menu.
#include <gtest/gtest.h>

#include <cmath>

#include "chat/screens/KWMessageDatasourceElementImage.h"
#include "chat/screens/KWMessageDatasourceElementRichText.h"
#include "chat/screens/KWMessageDatasourceElementSticker.h"
#include "chat/screens/KWMessageListTestSupport.h"
#include "chat/screens/KWMessagePictureRules.h"
#include "chat/screens/KWNonSystemMessageCellImage.h"
#include "chat/screens/KWNonSystemMessageCellRichText.h"
#include "chat/screens/KWNonSystemMessageCellSticker.h"
#include "input/screens/KWInputPasteboard.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pasteboard.h"
#include "ui/screens/KWAvatarView.h"

namespace tolvan {
namespace {

using platform::ui::Size;
using testing::KWMessageListTest;

// Counts reload requests. The fixture hands one instance to all the rows of a test, so the count
// is their sum.
struct Reloads : KWMessageDatasourceElementBaseDelegate {
  void messageDatasourceElementBaseRequiresReloadTableView(KWMessageDatasourceElementBase&) override {
    ++count;
  }
  int count = 0;
};

// The row a cell reads its list's context through.
struct CellRow : KWMessageBaseCellDelegate {
  // Keeps its own copy of the context, so the reference from listContext() stays good as long as
  // this object lives.
  explicit CellRow(KWScreenContext c) : context(std::move(c)) {}
  const KWScreenContext& listContext() const override { return context; }
  KWScreenContext context;
};

// Makes rows and cells directly, with no datasource or table between them and the test. The
// fixture itself holds the two delegates, so they stay alive while a test's rows and cells use
// them, and each test starts with a reload count of 0.
class KWMessageRowsTest : public KWMessageListTest {
 protected:
  template <class Row>
  std::shared_ptr<Row> row(const std::shared_ptr<KWMessageVM>& vm, size_t index = 0) {
    // The delegate goes in before the message, so a reload asked for while the row takes its
    // message is counted too.
    auto r = std::make_shared<Row>(listContext_);
    r->setElementBaseDelegate(reloads_);
    r->setMessageElementVM(KWMessageElementVM(vm, index));
    return r;
  }
  template <class Cell>
  std::shared_ptr<Cell> cell(const std::shared_ptr<KWMessageVM>& vm, Size bubble) {
    auto c = RZElementCell::make<Cell>(platform::ui::TableViewCellStyle::Default, "cell");
    // The expected x positions below follow from this width of 375. The layout at the end comes
    // after the message and bubble size are set, so a test can read final frames at once.
    c->setFrame({0, 0, 375, 200});
    c->setMessageBaseCellDelegate(cellRow_);
    c->setMessageElement(KWMessageElementVM(vm, 0));
    c->setBubbleSize(bubble);
    c->layoutIfNeeded();
    return c;
  }
  static KWMessageElement image(std::string thumb, std::string full, uint32_t w = 0, uint32_t h = 0) {
    KWMessageElement e;
    e.type = KWMessageElement::Image;
    e.imageKind = KWMessageElement::FileService;
    e.thumbnailURL = std::move(thumb);
    e.imageURL = std::move(full);
    // Dimensions are attached when both are nonzero; with the defaults the element has none, which
    // is the unknown-size case of the picture rows.
    if (w && h) e.imageInfo = KWImageInfo{.width = w, .height = h};
    return e;
  }
  std::shared_ptr<Reloads> reloads_ = std::make_shared<Reloads>();
  std::shared_ptr<CellRow> cellRow_ = std::make_shared<CellRow>(listContext_);
};

TEST(KWMessagePictureRules, BubbleSizes) {
  struct Case {
    Size in, max, out;
  };
  // Each entry is size, maximum, result. 430 × 100 is halved by the width cap, 100 × 800 by the
  // height cap, and 10 × 10 meets neither cap but is raised to the 40 minimum.
  const Case fits[] = {{{430, 100}, {215, 400}, {215, 50}},
                       {{100, 800}, {215, 400}, {50, 400}},
                       {{10, 10}, {215, 400}, {40, 40}},
                       {{300, 300}, {200, 200}, {200, 200}},
                       {{300, 300}, {215, 400}, {215, 215}}};
  for (const auto& c : fits) {
    EXPECT_EQ(kwFitBubbleSize(c.in, c.max.width, c.max.height), c.out) << c.in.width << "x" << c.in.height;
  }
  // The maximum is unused here. 1000 × 100 has a ratio of 10 and gets the fixed wide size, while
  // 300 × 100 has a ratio of 3 and is scaled, with its short side raised to 80.
  const Case thumbs[] = {{{1000, 1000}, {}, {150, 150}}, {{1000, 100}, {}, {245, 70}},
                         {{100, 1000}, {}, {80, 280}},   {{300, 200}, {}, {150, 100}},
                         {{300, 100}, {}, {240, 80}},    {{0, 10}, {}, {0, 0}},
                         {{NAN, 10}, {}, {0, 0}}};
  for (const auto& c : thumbs) EXPECT_EQ(kwThumbSizeForOriginalSize(c.in, false), c.out) << c.in.width;
  EXPECT_EQ(kwThumbSizeForOriginalSize({1000, 1000}, true), (Size{300, 300}));
}

TEST(KWMessagePictureRules, OnlyWebURLsAndDialableNumbers) {
  for (const char* ok : {"https://cdn.example.com/a.png", "HTTP://example.com/x"})
    EXPECT_TRUE(kwWebURL(ok)) << ok;
  for (const char* bad : {"", "file:///etc/passwd", "data:image/png;base64,AAAA", "/relative/path.png",
                          "ftp://example.com/a", "javascript:alert(1)", "https://"}) {
    EXPECT_FALSE(kwWebURL(bad)) << bad;
  }
  EXPECT_EQ(kwCallURLForPhoneNumber("+65 6123-4567"), "tel:+6561234567");
  EXPECT_EQ(kwCallURLForPhoneNumber("*100#"), "tel:*100%23");
  // "1+2" fails because its plus follows a digit, and the full-width digits fail because their
  // bytes are not the ASCII digits 0 to 9.
  for (const char* bad : {"", "12;ext=3", "555,123", "1+2", "tel:123", "１２３"}) {
    EXPECT_FALSE(kwCallURLForPhoneNumber(bad)) << bad;
  }
}

TEST_F(KWMessageRowsTest, RichTextSizesAndTheCachedHeight) {
  auto empty = row<KWMessageDatasourceElementRichText>(msg({.elements = {KWMessageElement::richText()}}));
  EXPECT_EQ(empty->richTextViewSize(), (Size{40, 35}));
  // The 35 of the text view plus 10 of vertical margin.
  EXPECT_EQ(empty->requiredHeightForWidth(375), 45);

  // In a discussion the sender's name adds 22.5; the same width is cached,
  // a width the table cannot have measures nothing.
  auto named = row<KWMessageDatasourceElementRichText>(
      msg({.elements = {text("hello")}, .chat = KWChatObjectID(77, 3)}));
  const double h = named->requiredHeightForWidth(375);
  EXPECT_EQ(h, named->richTextViewSize().height + 10 + 22.5);
  EXPECT_EQ(named->requiredHeightForWidth(375), h);
  EXPECT_EQ(named->requiredHeightForWidth(0), 0);
  EXPECT_EQ(named->requiredHeightForWidth(NAN), 0);
  EXPECT_EQ(named->requiredHeightForWidth(-5), 0);
  // "hello" needs no more lines at 320 than at 375, so the height is the same. Asked right after
  // the refused widths, this would also show a zero left over from one of them.
  EXPECT_EQ(named->requiredHeightForWidth(320), h);
  // One's own message never shows a name.
  auto mine = row<KWMessageDatasourceElementRichText>(
      msg({.from = kMe, .elements = {text("hello")}, .chat = KWChatObjectID(77, 3)}));
  EXPECT_EQ(mine->requiredHeightForWidth(375), h - 22.5);
}

TEST_F(KWMessageRowsTest, PictureRowsWithoutAPictureAndWithUnsafeURLs) {
  // No picture and no dimensions: a 150 × 150 bubble that is not kept.
  auto unknown = row<KWMessageDatasourceElementImage>(msg({.elements = {image("", "")}}));
  // The 150 bubble plus the same 10 of vertical margin as a text row.
  EXPECT_EQ(unknown->requiredHeightForWidth(375), 160);
  // Dimensions known: the thumbnail size plus the picture insets (12 + 5, 5 + 5).
  auto sized = row<KWMessageDatasourceElementImage>(msg({.elements = {image("", "", 1000, 1000)}}));
  EXPECT_EQ(sized->imageBubbleSize(), (Size{167, 160}));

  // Addresses that are not web URLs are never fetched: the fallback shows.
  auto local = row<KWMessageDatasourceElementImage>(
      msg({.elements = {image("file:///etc/passwd", "data:image/png;base64,AAAA")}}));
  // The fallback arrives on a later turn of the main loop, so the test has to run the loop until
  // the row has a picture.
  runUntil([&] { return local->image() != nullptr; });
  EXPECT_EQ(local->image(), KWMessageDatasourceElementPicture::brokenPicture());
  // A lower bound for the three rows made so far, which share one counter.
  EXPECT_GE(reloads_->count, 2);

  KWMessageElement sticker;
  sticker.type = KWMessageElement::Sticker;
  // A custom scheme, which kwWebURL refuses, so the sticker row must end with the same fallback as
  // the image row.
  sticker.stickerURL = "tolvan://sticker/1";
  auto legacy = row<KWMessageDatasourceElementLegacySticker>(msg({.elements = {sticker}}));
  runUntil([&] { return legacy->image() != nullptr; });
  EXPECT_EQ(legacy->image(), KWMessageDatasourceElementPicture::brokenPicture());
}

TEST_F(KWMessageRowsTest, CopyWritesTextOrTheArchivedElement) {
  // The general pasteboard is shared by the copies below, so their order matters: each check also
  // shows that the copy replaced what the one before it left.
  auto& board = platform::ui::Pasteboard::general();
  KWRichTextRun link, phone, smile;
  link.type = KWRichTextRun::Link, link.text = "site", link.url = "https://example.com/";
  phone.type = KWRichTextRun::Phone, phone.text = "5551234";
  smile.type = KWRichTextRun::Emoticon, smile.path = "emoji/smile.png";
  // Calls the row's copy handler with a cell of the same message, without going through the menu.
  auto cellOf = [&](std::vector<KWRichTextRun> runs) {
    auto r = row<KWMessageDatasourceElementRichText>(
        msg({.elements = {KWMessageElement::richText(std::move(runs))}}));
    auto c = cell<KWNonSystemMessageCellRichText>(r->messageVM(), {100, 40});
    r->nonSystemMessageCellDidTapCopy(*c);
  };
  cellOf({KWRichTextRun::plain("see "), link, KWRichTextRun::plain(" or call "), phone});
  // The link gives its address, not its caption "site"; the phone run gives its text.
  EXPECT_EQ(board.string(), "see https://example.com/ or call 5551234");
  EXPECT_FALSE(board.containsType(kKWPasteboardRichTextType));

  // One emoticon switches the whole message to the archived form. The missing string shows that no
  // plain text is written beside it and that the text of the first copy is gone.
  cellOf({KWRichTextRun::plain("hi "), smile, KWRichTextRun::plain("!")});
  EXPECT_FALSE(board.string());
  auto data = board.dataForType(kKWPasteboardRichTextType);
  ASSERT_TRUE(data);
  auto back = kwUnarchivePasteboardRichText(*data);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->runs.size(), 3u);

  // The copy before this one left no string, so reading "" proves that an empty message is still
  // written.
  cellOf({});
  EXPECT_EQ(board.string(), "");
}

TEST_F(KWMessageRowsTest, BubblePlacementByDirectionAndName) {
  const Size bubble{100, 40};
  auto in = cell<KWNonSystemMessageCellRichText>(msg({}), bubble);
  // The 42 of the avatar plus a gap of 12.5, mirroring the sum for one's own message below.
  EXPECT_EQ(in->bubbleView().frame().minX(), 54.5);
  EXPECT_EQ(in->bubbleView().frame().minY(), 5);
  EXPECT_TRUE(in->nameLabel().isHidden());
  EXPECT_TRUE(in->statusView().isHidden());

  auto group = cell<KWNonSystemMessageCellRichText>(msg({.chat = KWChatObjectID(77, 3)}), bubble);
  EXPECT_FALSE(group->nameLabel().isHidden());
  EXPECT_EQ(group->nameLabel().text(), "Bob");
  EXPECT_EQ(group->nameLabel().frame().height(), 15);
  // The name moves the bubble down by 22.5, from 5 to 27.5, matching what it adds to the row's
  // height.
  EXPECT_EQ(group->bubbleView().frame().minY(), 27.5);

  auto out = cell<KWNonSystemMessageCellRichText>(msg({.from = kMe, .chat = KWChatObjectID(77, 3)}), bubble);
  EXPECT_TRUE(out->nameLabel().isHidden());
  EXPECT_EQ(out->bubbleView().frame().minX(), 220);  // 375 - 100 - 12.5 - 42, rounded down
  EXPECT_EQ(out->avatarView().frame().minX(), 375 - 5 - 42);
  // The text sits inside the bubble, the larger inset on the tail's side.
  EXPECT_EQ(out->customView()->frame(), (platform::ui::Rect{17, 12, 61, 16}));
}

TEST_F(KWMessageRowsTest, StatusViewAndMenuFollowTheMessageState) {
  struct Case {
    int16_t status;
    bool spinner, resend, shown;
    std::vector<std::string> menu;
  };
  // Status 1 shows the spinner, 2 the resend button and a Delete item, and 0 hides the status
  // view.
  const Case cases[] = {{1, true, false, true, {"Copy", "Forward"}},
                        {2, false, true, true, {"Copy", "Forward", "Delete"}},
                        {0, false, false, false, {"Copy", "Forward"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    auto out =
        cell<KWNonSystemMessageCellRichText>(msg({.seq = 3, .from = kMe, .status = c.status}), {100, 40});
    EXPECT_EQ(out->statusView().isHidden(), !c.shown);
    EXPECT_EQ(!out->statusView().sendingView().isHidden(), c.spinner);
    EXPECT_EQ(!out->statusView().resendBtn().isHidden(), c.resend);
    // The view takes touches just in the failed state, where there is something to resend.
    EXPECT_EQ(out->statusView().isUserInteractionEnabled(), c.status == 2);
    if (c.shown) {
      EXPECT_EQ(out->statusView().frame().maxX(), out->bubbleView().frame().minX() - 6);
    }
    std::vector<std::string> titles;
    for (const auto& item : out->menuItems()) titles.push_back(item.title);
    // Whole lists are compared, so the order of the menu items counts too.
    EXPECT_EQ(titles, c.menu);
  }
  // The status view follows the store: sending, then failed, then sent, with no reload.
  auto vm = msg({.seq = 4, .from = kMe, .status = 1});
  auto live = cell<KWNonSystemMessageCellRichText>(vm, {100, 40});
  ASSERT_FALSE(live->statusView().sendingView().isHidden());
  // Changes the view model in place but announces nothing. The cell must keep its spinner until an
  // update names this message, even though the model already says failed.
  restate(*vm, 2);
  // The two messages share chat, sender and server id 0; their seq, 99 against 4, tells them
  // apart.
  messageUpdates_.sendNext({msg({.seq = 99, .from = kMe})->messageID()});  // another message: nothing
  EXPECT_FALSE(live->statusView().sendingView().isHidden());
  messageUpdates_.sendNext({vm->messageID()});
  EXPECT_FALSE(live->statusView().resendBtn().isHidden());
  restate(*vm, 0);
  messageUpdates_.sendNext({vm->messageID()});
  EXPECT_TRUE(live->statusView().isHidden());

  // A sticker has no menu; a picture offers Copy and Forward only once its
  // thumbnail is here, and Delete when it failed.
  auto sticker = cell<KWNonSystemMessageCellSticker>(msg({}), {100, 100});
  EXPECT_TRUE(sticker->shouldHideBubbleView());
  EXPECT_FALSE(sticker->bubbleView().image());
  auto picture = cell<KWNonSystemMessageCellImage>(msg({.from = kMe, .status = 2}), {100, 100});
  // The one item is Delete, there because the message failed; Copy and Forward join it once the
  // thumbnail is cached, making three.
  EXPECT_EQ(picture->menuItems().size(), 1u);
  picture->setThumbnailCached(true);
  EXPECT_EQ(picture->menuItems().size(), 3u);
  auto sent = cell<KWNonSystemMessageCellImage>(msg({}), {100, 100});
  EXPECT_TRUE(sent->menuItems().empty());
  // A null picture means it is still on its way, so the loading indicator shows until a real one
  // is set.
  sent->setImage(nullptr);
  EXPECT_TRUE(sent->isLoadingShown());
  sent->setImage(platform::ui::Image::solid(platform::ui::Color::red(), {10, 10}));
  EXPECT_FALSE(sent->isLoadingShown());
}

}  // namespace
}  // namespace tolvan
