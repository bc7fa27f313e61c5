// The congratulations dialogs of both front ends (their text lines with the
// hanging indent, the native body's layout, the script-UI card's width,
// picture and OK), the rules panel, and the game-unavailable prompt's choice
// by game and Facebook link, in a 375 × 667 window with the test font.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "hub/KWPorts.h"
#include "hub/KWScreenContext.h"
#include "luckydraw/KWLuckyDrawGameObject.h"
#include "luckydraw/KWLuckyDrawHistoryObject.h"
#include "luckydraw/views/KWGameConnectableLuckyDrawView.h"
#include "luckydraw/views/KWLuckyDrawDisclaimerView.h"
#include "luckydraw/views/KWLuckyDrawTextLine.h"
#include "luckydraw/views/KWLuckyDrawViewFBConnect.h"
#include "luckydraw/views/KWLuckyDrawViewsTestSupport.h"
#include "luckydraw/views/KWLuckyDrawWindowTestFixture.h"
#include "luckydraw/views/native/KWLuckyDrawCongratsView.h"
#include "luckydraw/views/native/KWLuckyDrawItemView.h"
#include "luckydraw/views/scriptui/KWRCTLuckyDrawCongratsAlertController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Window.h"
#include "rx/Subject.h"
#include "ui/UITestFixture.h"
#include "ui/views/KWAlertViewController.h"

namespace tolvan {
namespace {

// Writes into entry->prize without creating it, so it relies on a new history object already
// having one. The title and prize name are fixed, which lets the tests compare against "You won!"
// and "Golden skin"; the description and note vary because they decide the wrapping.
std::shared_ptr<KWLuckyDrawHistoryObject> dialogEntry(std::string desc, std::string note) {
  auto entry = std::make_shared<KWLuckyDrawHistoryObject>();
  entry->title = "You won!";
  entry->note = std::move(note);
  entry->prize->name = "Golden skin";
  entry->prize->desc = std::move(desc);
  return entry;
}

// Counts the requests instead of showing anything, so a test can tell one alert from none and from
// a repeated one.
class DialogsRecordingView : public KWGameConnectableLuckyDrawView {
 public:
  int notAvailable = 0;
  void showGameNotAvailableAlert() override { ++notAvailable; }
};

class KWLuckyDrawDialogsTest : public testing::KWLuckyDrawWindowTest {
 protected:
  void SetUp() override {
    // The base creates window_ and root_, which showRoot and settle use, so it has to run first.
    KWLuckyDrawWindowTest::SetUp();
    showRoot();
    settle();
  }
  // Each call makes new ports and a new front_, so assertions on front_->opened concern the latest
  // context. The lambda captures the fixture and reads root_ when it is called, not when it is
  // set.
  KWScreenContext contextWithServices(bool connected) {
    auto ports = std::make_shared<KWPorts>();
    front_ = std::make_shared<testing::KWLuckyDrawTestFront>();
    front_->connected = connected;
    front_->front = [this]() -> platform::ui::ViewController* {
      // Follows the chain of presented controllers to its top, so a prompt is presented over
      // whatever is already showing. With nothing presented the answer is root_ itself.
      auto* vc = root_.get();
      while (vc->presentedViewController()) vc = vc->presentedViewController().get();
      return vc;
    };
    // Both ports are given the same object, so the link state and the recorded routes live in one
    // place.
    front_->provideTo(*ports, front_);
    return KWScreenContext({}, ports);
  }
  std::shared_ptr<KWAlertViewController> presentedAlert() {
    // Sees just what root_ itself presents. The result is null when nothing is presented and also
    // when the presented controller is of another type.
    return std::dynamic_pointer_cast<KWAlertViewController>(root_->presentedViewController());
  }

  // Null until contextWithServices runs; kept so that a test can read the opened routes
  // afterwards.
  std::shared_ptr<testing::KWLuckyDrawTestFront> front_;
};

TEST_F(KWLuckyDrawDialogsTest, ATextLineIsAHyphenAndTwoSpacesWithAHangingIndent) {
  const auto line = luckyDrawTextLine("A long description of the prize");
  EXPECT_EQ(line.string(), "-  A long description of the prize");
  // The first and last characters stand for the whole range: the text is 34 long, so indexes 0 and
  // 33 are read. A style laid over the value alone would miss index 0.
  for (uint32_t i : {0u, line.length() - 1}) {
    const auto& style = line.attributesAt(i).paragraphStyle;
    ASSERT_TRUE(style);
    EXPECT_DOUBLE_EQ(style->firstLineHeadIndent, 0);
    EXPECT_DOUBLE_EQ(style->headIndent, 10.5);
  }
  // An empty value is not dropped: the hyphen and both spaces remain.
  EXPECT_EQ(luckyDrawTextLine("").string(), "-  ");
}

TEST_F(KWLuckyDrawDialogsTest, TheNativeBodyPlacesBannerTitlePrizeAndLines) {
  auto body = std::make_shared<KWLuckyDrawCongratsView>();
  // Before any history is set the body already has a starting size and a default title, which
  // setHistory then replaces.
  EXPECT_EQ(body->frame(), (platform::ui::Rect{0, 0, 260, 180}));
  EXPECT_EQ(body->textLabel()->text(), "Congratulations!");
  body->setHistory(dialogEntry("Worn by the champions of the spring cup, and shining in the dark.",
                               "Sent to your mailbox in the game within a day."));
  const auto banner = body->bannerView()->frame();
  EXPECT_DOUBLE_EQ(banner.midY(), 42);
  EXPECT_DOUBLE_EQ(banner.midX(), 130);
  EXPECT_EQ(body->textLabel()->text(), "You won!");
  EXPECT_DOUBLE_EQ(body->textLabel()->frame().minY(), banner.minY() + 17);
  // The item spans the body between equal margins: 17 + 226 + 17 = 260. Its top is taken from the
  // banner's bottom, so the check holds for any banner height.
  EXPECT_EQ(body->prizeItemView()->frame(), (platform::ui::Rect{17, banner.maxY() + 11, 226, 80}));
  EXPECT_EQ(body->prizeItemView()->titleLabel()->text(), "Golden skin");
  const auto desc = body->descriptionLabel()->frame();
  EXPECT_DOUBLE_EQ(desc.minX(), 17);
  EXPECT_DOUBLE_EQ(desc.width(), 226);  // keeps the item's width, wrapping
  EXPECT_DOUBLE_EQ(desc.minY(), body->prizeItemView()->frame().maxY() + 10);
  // The second measurement has 1000 points of width to spread the text in. Being over 1.5 times as
  // high proves that the label really wrapped at 226.
  EXPECT_GT(desc.height(), body->descriptionLabel()->sizeThatFits({1000, 1000}).height * 1.5);
  EXPECT_DOUBLE_EQ(body->footerLabel()->frame().minY(), desc.maxY());
  EXPECT_EQ(body->descriptionLabel()->attributedText()->string().substr(0, 3), "-  ");
  // The body grows with its lines.
  EXPECT_DOUBLE_EQ(body->intrinsicContentSize().height,
                   banner.maxY() + 11 + 80 + 10 + desc.height() +
                       body->footerLabel()->sizeThatFits({226, 1000}).height + 20);
}

TEST_F(KWLuckyDrawDialogsTest, TheScriptUICardTakesThePicturesWidthAndOnlyOKClosesIt) {
  auto controller = KWRCTLuckyDrawCongratsAlertController::initWithResult(
      dialogEntry("Worn by the champions of the spring cup, and shining in the dark.", "Within a day."));
  root_->presentViewController(controller, true);
  settle();
  // An assertion that stops the test, since the geometry below means nothing unless the card is on
  // screen.
  ASSERT_EQ(root_->presentedViewController(), controller);
  const auto& card = controller->congratsView();
  const double width = platform::ui::ImageAssets::shared().named("popup_success_bg")->size().width;
  EXPECT_DOUBLE_EQ(card->frame().width(), width);
  // The centre of the window: 375 / 2 = 187.5 and 667 / 2 = 333.5.
  EXPECT_DOUBLE_EQ(card->frame().midX(), 187.5);
  EXPECT_DOUBLE_EQ(card->frame().midY(), 333.5);
  EXPECT_EQ(controller->view()->backgroundColor(), platform::ui::Color::white(0, 0.35));
  EXPECT_EQ(card->congratsLabel()->text(), "You won!");
  EXPECT_EQ(card->prizeName()->text(), "Golden skin");
  EXPECT_EQ(card->footerLabel()->attributedText()->string(), "-  Within a day.");
  // Layout numbers: the container 98 down and 18 in, the title 16 below it.
  EXPECT_EQ(card->container()->frame().origin, (platform::ui::Point{18, 98}));
  EXPECT_DOUBLE_EQ(card->congratsLabel()->frame().minY(), 16);
  // The two lines are mirror images within the full card width: each has its outer end 18 + 17 =
  // 35 points from the card's edge.
  EXPECT_DOUBLE_EQ(card->leftCongratsLine()->frame().minX(), 18 + 17);
  EXPECT_DOUBLE_EQ(card->rightCongratsLine()->frame().maxX(), width - 18 - 17);
  EXPECT_DOUBLE_EQ(card->okButton()->frame().height(), 44);
  // The button's bottom edge counts from the container, so the container's 98 is added before the
  // 17 and 10 points below the button.
  EXPECT_DOUBLE_EQ(card->frame().height(), 98 + card->okButton()->frame().maxY() + 17 + 10);
  platform::ui::InputDriver driver(window_);
  // The card is centred at 333.5, so this point lies above it as long as the card is less than 627
  // points high (313.5 either way).
  driver.tap({187.5, 20});  // the dimming
  settle();
  EXPECT_EQ(root_->presentedViewController(), controller);
  ASSERT_TRUE(driver.tapAccessibilityId("KWRCTLuckyDrawCongratsView.ok"));
  settle();
  EXPECT_EQ(root_->presentedViewController(), nullptr);
}

TEST_F(KWLuckyDrawDialogsTest, APrizeWithoutAUsableIconShowsNoneAndANullPrizeShowsAsAnyOther) {
  // An empty address and a malformed one must both end without a picture, in either front end.
  for (const char* url : {"", "not a url"}) {
    auto entry = dialogEntry("Better luck next time.", "Spin again tomorrow.");
    entry->prize->iconURL = url;
    entry->prize->isNullPrize = true;
    auto card = KWRCTLuckyDrawCongratsView::create();
    card->setHistory(entry);
    // Lets any queued image work finish first; otherwise a picture arriving late would go
    // unnoticed by the check below.
    runUntilIdle();
    EXPECT_FALSE(card->prizeIcon()->image()) << url;
    EXPECT_EQ(card->prizeName()->text(), "Golden skin");
    EXPECT_EQ(card->descLabel()->attributedText()->string(), "-  Better luck next time.");
    auto body = std::make_shared<KWLuckyDrawCongratsView>();
    body->setHistory(entry);
    runUntilIdle();
    EXPECT_FALSE(body->prizeItemView()->iconView()->image()) << url;
  }
}

// A short description beside a long note: the note keeps the card's width
// and wraps only where it has to, not a word a line.
TEST_F(KWLuckyDrawDialogsTest, TheCardsNoteIsAsWideAsTheCardLetsItBeside) {
  auto card = KWRCTLuckyDrawCongratsView::create();
  card->setHistory(dialogEntry("x", "Puzzle Night lucky draw of the spring season"));
  runUntilIdle();
  const double width = KWRCTLuckyDrawCongratsView::preferredWidth();
  // The card is not in a window here, so it is given its frame by hand: the preferred width and
  // the height it asks for at that width.
  card->setFrame({0, 0, width, card->sizeThatFits({width, 0}).height});
  card->layoutIfNeeded();
  const auto desc = card->descLabel()->frame(), note = card->footerLabel()->frame();
  EXPECT_DOUBLE_EQ(note.minX(), desc.minX());
  EXPECT_DOUBLE_EQ(note.width(), desc.width());
  // Guards against both labels being equally narrow, which the equality above would accept: the
  // description is a single "x".
  EXPECT_GT(note.width(), width / 2);
  // Each wrapped line holds more than one word.
  const auto lines = card->footerLabel()->sizeThatFits({note.width(), 100000}).height /
                     card->footerLabel()->sizeThatFits({100000, 100000}).height;
  // The ratio of wrapped to unwrapped height approximates the number of lines. The note has eight
  // words, so one word a line would give about 8; the limit of 2.5 admits two lines with some
  // slack.
  EXPECT_LE(lines, 2.5);
}

TEST_F(KWLuckyDrawDialogsTest, TheDarkCardUsesItsOwnPictureButTheLightOnesWidth) {
  // Switched before the card is created, so that the card is built under the dark theme.
  themes().setCurrentThemeType(KWThemeTypeDark);
  auto card = KWRCTLuckyDrawCongratsView::create();
  ASSERT_TRUE(card->background()->image());
  EXPECT_DOUBLE_EQ(KWRCTLuckyDrawCongratsView::preferredWidth(),
                   platform::ui::ImageAssets::shared().named("popup_success_bg")->size().width);
  // The card picture stretches only in its middle column and a row 28.5 above the bottom.
  const auto insets = card->background()->image()->capInsets();
  const auto size = card->background()->image()->size();
  // The top and bottom insets add up to the height less 1, leaving one row to stretch. For a
  // picture 100 high that is 71 - 0.5 = 70.5 above and 28.5 below.
  EXPECT_DOUBLE_EQ(insets.top, size.height - 29.5);
  EXPECT_DOUBLE_EQ(insets.bottom, 28.5);
  EXPECT_DOUBLE_EQ(insets.left, size.width / 2 - 0.5);
}

TEST_F(KWLuckyDrawDialogsTest, ThePromptIsChosenByTheGameAndTheFacebookLink) {
  struct Case {
    bool canDraw, mobile, connected;
    bool prompt, notAvailable;
  };
  // In order: a drawable game gets nothing; a game that is not mobile gets the alert even without
  // the link; a mobile game with the link gets the alert; a mobile game without it gets the
  // prompt.
  for (const Case c : {Case{true, true, false, false, false}, Case{false, false, false, false, true},
                       Case{false, true, true, false, true}, Case{false, true, false, true, false}}) {
    SCOPED_TRACE(::testing::Message() << c.canDraw << c.mobile << c.connected);
    auto view = std::make_shared<DialogsRecordingView>();
    rx::Subject<std::shared_ptr<KWLuckyDrawGameObject>> trigger;
    // The handle must be kept in a variable, as letting it go ends the subscription. It is
    // declared after the subject and so is released before it.
    auto sub = KWLuckyDrawViewFBConnect::setUpFBConnectWithTriggerSignal(contextWithServices(c.connected),
                                                                         trigger.signal(), view);
    auto game = std::make_shared<KWLuckyDrawGameObject>();
    game->canDraw = c.canDraw;
    game->isMobileGame = c.mobile;
    trigger.sendNext(game);
    settle();
    EXPECT_EQ(view->notAvailable, c.notAvailable ? 1 : 0);
    auto alert = presentedAlert();
    EXPECT_EQ(alert != nullptr, c.prompt);
    if (alert) {
      EXPECT_EQ(alert->alertMessageLabel()->text(),
                "Connect your Facebook account to spin for prizes in this mobile game.");
      EXPECT_TRUE(alert->imageView() && alert->imageView()->image());
      // The cases share root_, so a prompt left up would be found by the next case's
      // presentedAlert. It goes without animation for the same reason.
      root_->dismissViewController(false);
      settle();
    }
  }
}

TEST_F(KWLuckyDrawDialogsTest, ThePromptsOKOpensFacebookConnectAndCancelDoesNothing) {
  auto view = std::make_shared<DialogsRecordingView>();
  rx::Subject<std::shared_ptr<KWLuckyDrawGameObject>> trigger;
  auto sub = KWLuckyDrawViewFBConnect::setUpFBConnectWithTriggerSignal(contextWithServices(false),
                                                                       trigger.signal(), view);
  auto game = std::make_shared<KWLuckyDrawGameObject>();
  // canDraw keeps its default, and the prompt appears only if that default is false.
  game->isMobileGame = true;
  platform::ui::InputDriver driver(window_);
  trigger.sendNext(game);
  settle();
  ASSERT_TRUE(presentedAlert());
  ASSERT_TRUE(driver.tapText("Cancel"));
  settle();
  EXPECT_TRUE(front_->opened.empty());
  EXPECT_FALSE(presentedAlert());
  // Cancelling does not use up the subscription: the same game sent again brings the prompt back.
  trigger.sendNext(game);
  settle();
  ASSERT_TRUE(driver.tapText("OK"));
  settle();
  // Comparing the whole list shows that the route was opened exactly once over both prompts. The
  // double records a route when the returned signal is subscribed, so this also proves the
  // subscription.
  EXPECT_EQ(front_->opened, std::vector<std::string>{"account/fbConnect"});
  // The view may go; after the signal completes nothing more happens.
  view.reset();
  trigger.sendCompleted();
  trigger.sendNext(std::make_shared<KWLuckyDrawGameObject>());
  settle();
  EXPECT_FALSE(presentedAlert());
}

TEST_F(KWLuckyDrawDialogsTest, TheRulesScrollUnderAFixedTitleInTwoHundredPoints) {
  auto panel = std::make_shared<KWLuckyDrawDisclaimerView>();
  panel->configureWidth(270);
  // The proposed size is zero on purpose: the configured 270 must win over it.
  const auto size = panel->sizeThatFits({0, 0});
  const double title = panel->titleLabel()->sizeThatFits({270, 1000}).height;
  EXPECT_DOUBLE_EQ(size.width, 270);
  EXPECT_DOUBLE_EQ(size.height, 18 + title + 18 + 200 + 18);
  panel->setFrame({{0, 0}, size});
  panel->layoutIfNeeded();
  EXPECT_EQ(panel->titleLabel()->text(), "General rules of the lucky draw");
  // The scroll area starts below the title and its two gaps, and keeps its 200 points however long
  // the rules are.
  EXPECT_EQ(panel->scrollView()->frame(), (platform::ui::Rect{0, 18 + title + 18, 270, 200}));
  EXPECT_GT(panel->scrollView()->contentSize().height, 200);  // the rules are longer: they scroll
  EXPECT_DOUBLE_EQ(panel->endNoteLabel()->frame().minY(), panel->detailLabel()->frame().maxY() + 18);
  const auto attributes = panel->detailAttribs();
  ASSERT_TRUE(attributes.paragraphStyle);
  // The rules indent by 14, unlike the 10.5 of the dialogs' text lines.
  EXPECT_DOUBLE_EQ(attributes.paragraphStyle->headIndent, 14);
  EXPECT_DOUBLE_EQ(attributes.paragraphStyle->firstLineHeadIndent, 0);
  EXPECT_EQ(panel->endNoteLabel()->font().isItalic(), true);
}

}  // namespace
}  // namespace tolvan
