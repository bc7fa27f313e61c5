// The system chat: its cells and button panel (layout numbers on the 375-point
// phone with the fixed-metric font), the notification and request rows'
// extras, and the screen (building its list, read marks and the active chat,
// answering a buddy request with its HUDs, opening a notification's link).
#include <gtest/gtest.h>

#include "chat/KWChatVM.h"
#include "chat/screens/KWChatScreenPortsTestSupport.h"
#include "chat/screens/KWMessageDatasourceElementSystem.h"
#include "chat/screens/KWMessageElementFactory.h"
#include "chat/screens/KWMessageListTestSupport.h"
#include "chat/screens/KWSystemMessageDatasource.h"
#include "chat/screens/KWSystemMessageViewController.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "ui/GalleryTestSupport.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/views/XJProgressHUD.h"

namespace tolvan {
namespace {

using platform::ui::Color;
using platform::ui::Rect;
using testing::KWMessageListTest;

// The texts of the HUDs shown over a view (a loading HUD without text reads "").
std::vector<std::string> hudTexts(platform::ui::View& view) {
  // Looks for HUDs among the view's direct subviews, then gathers the text of the labels anywhere
  // inside each one. The size of the result is therefore the number of visible HUDs, even when
  // their texts are empty.
  std::vector<std::string> texts;
  for (const auto& sub : view.subviews()) {
    // A HUD that is hidden or fully transparent counts as gone, even if it is still in the view
    // tree.
    if (!dynamic_cast<XJProgressHUD*>(sub.get()) || sub->isHidden() || sub->alpha() <= 0) continue;
    std::string text;
    // A std::function, because the lambda has to call itself by name. Texts of several labels are
    // joined without a separator, and a hidden label adds nothing though its subviews are still
    // walked.
    std::function<void(platform::ui::View&)> walk = [&](platform::ui::View& v) {
      if (auto* label = dynamic_cast<platform::ui::Label*>(&v); label && !label->isHidden())
        text += label->text();
      for (const auto& c : v.subviews()) walk(*c);
    };
    walk(*sub);
    texts.push_back(text);
  }
  return texts;
}

// Records the titles in the order of the taps, so that a test can tell a missing, doubled or
// misplaced delegate call. A button without a title is recorded as "".
struct PanelTaps : KWButtonPanelDelegate {
  void didTapButton(KWButtonPanelButton& b) override { taps.push_back(b.currentTitle().value_or("")); }
  std::vector<std::string> taps;
};

TEST(KWButtonPanelTest, ButtonsDividersColoursAndTaps) {
  testing::GalleryFonts fonts;
  int accepted = 0;
  // The two configs differ on purpose: "Yes" has a colour and a callback, "No" has neither, which
  // brings out the default title colour and a tap that reaches just the delegate.
  auto panel = KWButtonPanel::create(
      Rect{0, 0, 300, 44},
      {KWButtonPanelConfig::make("Yes", Color::fromRGBHex(0xe73a39), [&] { ++accepted; }),
       KWButtonPanelConfig::make("No", std::nullopt)});
  auto taps = std::make_shared<PanelTaps>();
  panel->setDelegate(taps);
  panel->layoutIfNeeded();
  ASSERT_EQ(panel->buttons().size(), 2u);
  ASSERT_EQ(panel->dividers().size(), 1u);
  // Two buttons share the 300 points evenly, 150 each, so the single divider stands at x = 150. It
  // is 30 high in a 44-point panel and centred, hence y = (44 - 30) / 2 = 7.
  EXPECT_EQ(panel->buttons()[0]->frame(), (Rect{0, 0, 150, 44}));
  EXPECT_EQ(panel->buttons()[1]->frame(), (Rect{150, 0, 150, 44}));
  EXPECT_EQ(panel->dividers()[0]->frame().origin.x, 150);
  EXPECT_EQ(panel->dividers()[0]->frame().height(), 30);
  EXPECT_EQ(panel->dividers()[0]->frame().origin.y, 7);
  EXPECT_EQ(panel->buttons()[1]->titleColor(platform::ui::ControlStateNormal), Color::fromRGBHex(0x333333));
  EXPECT_EQ(panel->separator()->frame().width(), 300);

  // A tap selects the button, tells the delegate and runs the callback once.
  panel->buttons()[0]->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  panel->buttons()[0]->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  panel->buttons()[1]->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  // Both taps on "Yes" run its callback, and the tap on "No" adds nothing to the count. The
  // delegate hears all three. "Yes" stays selected after "No" is tapped.
  EXPECT_EQ(accepted, 2);
  EXPECT_TRUE(panel->buttons()[0]->isSelected());
  EXPECT_EQ(taps->taps, (std::vector<std::string>{"Yes", "Yes", "No"}));

  // No configs keep the buttons; hidden dividers and separator.
  auto kept = panel->buttons();
  panel->setConfigs({});
  EXPECT_EQ(panel->buttons(), kept);
  panel->setDividersAreVisible(false);
  panel->setTopSeparatorIsVisible(false);
  EXPECT_TRUE(panel->dividers()[0]->isHidden());
  EXPECT_TRUE(panel->separator()->isHidden());
}

// Gives the screens under test ports that write down what they are asked. Chat activity and read
// marks share one list, so their relative order can be checked; request answers and opened links
// have their own.
class KWSystemChatTest : public KWMessageListTest {
 protected:
  static constexpr uint64_t kFreya = 2003;

  void SetUp() override {
    // The base comes first: the table, the list ports and the message source used below are its
    // members.
    KWMessageListTest::SetUp();
    table_->removeFromSuperview();  // the screens own their tables
    addUser(kFreya, "Freya", false);
    testing::KWTestChatScreens s;
    s.onChatBecomesActive = [this](const KWChatObjectID& id) {
      calls.push_back("active " + std::to_string(id.chatID()));
    };
    s.onChatBecomesInactive = [this] { calls.push_back("inactive"); };
    s.onUpdateToLatestForChat = [this](const KWChatObjectID& id) {
      calls.push_back("read " + std::to_string(id.chatID()));
      return rx::Signal<rx::Unit>::just(rx::Unit());
    };
    // Returns the shared subject instead of a finished signal, so a test decides when the engine
    // answers and whether it succeeds or fails.
    s.onProcessMessageRequest = [this](const std::shared_ptr<KWMessageElementVM>& e, bool accepted) {
      answers.emplace_back(e->messageElement().request->requestID, accepted);
      return answer.signal();
    };
    s.onOpenWebPageFromChat = [this](const platform::URL& url) {
      opened.push_back(url.absoluteString());
      return rx::Signal<rx::Unit>::empty();
    };
    // The callbacks must all be set by now, because the struct is moved into the context here.
    chatContext_ = testing::chatScreenContext(std::move(s), *listPorts_);
    // Makes the screen's list read from the source that the tests fill. A test sets
    // source_->stored before it shows the screen.
    list_->source = source_;
  }
  void TearDown() override { KWMessageListTest::TearDown(); }
  // The chat id is the user's own id, which is why the recorded calls read "active 1000" and "read
  // 1000".
  KWChatObjectID systemChatID() const { return KWChatObjectID(kMe, 4); }
  // The id also goes into the last part of the time, so a message with a higher id is the later
  // one and the list order follows the ids.
  std::shared_ptr<KWMessageVM> systemMsg(uint64_t id, KWMessageElement e) {
    return msg({.serverID = id,
                .from = 0,
                .time = at(9, 0, int(id)),
                .elements = {std::move(e)},
                .chat = systemChatID()});
  }
  // The request id is fixed at 5, the number the tests expect in answers. The status selects the
  // row's buttons: in these tests 1 gives two, 3 gives a single "Accepted" and 5 hides the panel.
  static KWMessageElement request(uint64_t requester, uint32_t status, std::string words = "") {
    return KWMessageElement::ofRequest(KWRequestInfo{.requestType = 257,
                                                     .requesterUID = requester,
                                                     .targetID = kMe,
                                                     .requestID = 5,
                                                     .status = status,
                                                     .requestMessage = std::move(words)});
  }
  // An empty link name or icon stands for a notification that came without one; the row then falls
  // back to the title "More" or has no avatar URL.
  static KWMessageElement notification(std::vector<std::string> links, std::string linkName = "",
                                       std::string icon = "") {
    KWNotificationInfo note{.title = "News", .content = "Season 3 is here"};
    note.links = std::move(links);
    note.linkName = std::move(linkName);
    note.icon = std::move(icon);
    return KWMessageElement::ofNotification(std::move(note));
  }
  // Makes the row through the factory, as opposed to constructing a row class directly, so the
  // callers' casts also check which class the factory picks for an element.
  std::shared_ptr<KWMessageDatasourceElementBase> rowFor(const KWMessageElement& e) {
    return KWMessageElementFactory::messageElementForMessageElement(
        KWMessageElementVM(msg({.from = 0, .elements = {e}, .chat = systemChatID()}), 0), listContext_);
  }
  // The screen pushed on a navigation controller in the window.
  std::shared_ptr<KWSystemMessageViewController> showScreen(const std::shared_ptr<KWChatVM>& chat) {
    // The chat is set before the screen enters the window, so the list is built as part of the
    // showing. Running until idle lets that work finish, and callers can read messageDatasource()
    // straight away.
    auto screen = KWViewController::make<KWSystemMessageViewController>(chatContext_);
    if (chat) screen->setChat(chat);
    nav_ = std::make_shared<platform::ui::NavigationController>(screen);
    window_->setRootViewController(nav_);
    window_->layoutIfNeeded();
    runUntilIdle();
    return screen;
  }

  std::vector<std::string> calls;
  std::vector<std::pair<uint64_t, bool>> answers;
  std::vector<std::string> opened;
  // One subject serves every request of a test. sendNext leaves it open for the next answer, but
  // sendError ends it, so a failure has to be the last thing sent.
  rx::Subject<rx::Unit> answer;
  KWScreenContext chatContext_;
};

// One cell goes through all cases in turn. This also checks that the height shrinks again after
// the long text and that the button row can appear on a cell that had none.
TEST_F(KWSystemChatTest, EventCellClosesBelowAvatarOrTextAndTakesAFullWidthButtonRow) {
  auto cell = RZElementCell::make<KWSystemMessageCell>(platform::ui::TableViewCellStyle::Default, "");
  struct Case {
    std::string text;
    std::vector<KWButtonPanelConfig> buttons;
  };
  for (const auto& c :
       std::vector<Case>{{"Short", {}},
                         {std::string(400, 'w') + " long words wrap", {}},
                         {"Short", {KWButtonPanelConfig::make("More", Color::fromRGBHex(0xe73a39))}}}) {
    cell->setMessageTxt(c.text);
    cell->setButtonConfig(c.buttons);
    // The height is asked for first and then used as the frame, as a table would do. The checks
    // below thus prove that the measured height and the actual layout agree.
    const double h = cell->fittingHeight(375);
    cell->setFrame({0, 0, 375, h});
    cell->layoutIfNeeded();
    const Rect bubble = cell->bubbleView().frame();
    // The bubble is inset by 10 on every side: 375 - 20 = 355 wide and h - 20 high.
    EXPECT_EQ(bubble, (Rect{10, 10, 355, h - 20})) << c.text.size();
    EXPECT_EQ(cell->avatarView().frame(), (Rect{10, 10, 36, 36}));
    EXPECT_EQ(cell->messageLabel().frame().origin.x, 56);
    // The text starts at 56, after the 10 margin, the 36 avatar and a 10 gap. With 10 more kept
    // free on the right, 66 is taken and 289 remains.
    EXPECT_EQ(cell->messageLabel().frame().width(), 355 - 66);
    // The content ends at the avatar's bottom, 10 + 36 = 46, or at the text's bottom if that is
    // lower. When the avatar decides, the bubble is 56 high without buttons and 46 + 10 + 44 = 100
    // with them.
    const double lower = std::max(46.0, cell->messageLabel().frame().maxY());
    if (c.buttons.empty()) {
      EXPECT_FALSE(cell->hasPanel());
      EXPECT_EQ(bubble.height(), lower + 10);
    } else {
      ASSERT_TRUE(cell->hasPanel());
      EXPECT_EQ(cell->panel()->frame(), (Rect{0, lower + 10, 355, 44}));
      EXPECT_EQ(bubble.height(), lower + 10 + 44);
    }
  }
  // The label follows the text set last, not the long one from the case before.
  EXPECT_EQ(cell->accessibilityLabel(), "Short");
}

// Here the second line takes part in the height, so the panel has to clear whichever is lower,
// that line or the avatar.
TEST_F(KWSystemChatTest, RequestCellPutsTheSecondLineUnderTheTextAndThePanelLast) {
  auto cell =
      RZElementCell::make<KWSystemMessageCellButtonPanel>(platform::ui::TableViewCellStyle::Default, "");
  EXPECT_TRUE(cell->hasPanel());
  cell->setMessageTxt("Freya wants to be your buddy");
  cell->setSecondaryMessageTxt("We met in the raid, add me?");
  cell->panel()->setConfigs({KWButtonPanelConfig::make("Accept", Color::fromRGBHex(0xe73a39)),
                             KWButtonPanelConfig::make("Decline", Color::fromRGBHex(0x7e7e7e))});
  const double h = cell->fittingHeight(375);
  cell->setFrame({0, 0, 375, h});
  cell->layoutIfNeeded();
  const Rect text = cell->messageLabel().frame();
  const Rect second = cell->secondaryMessageLabel().frame();
  EXPECT_EQ(second.origin.x, text.origin.x);
  EXPECT_EQ(second.origin.y, text.maxY());
  // Without this, an empty second label would pass the position checks above.
  EXPECT_GT(second.height(), 0);
  const double panelTop = std::max(second.maxY(), 46.0) + 10;
  EXPECT_EQ(cell->panel()->frame(), (Rect{0, panelTop, 355, 44}));
  // The panel closes the bubble with no gap under it; the outer 10s are the bubble's insets. If
  // the second line ended at 60, the panel would start at 70 and the cell would be 10 + 70 + 44 +
  // 10 = 134 high.
  EXPECT_EQ(h, 10 + panelTop + 44 + 10);
}

TEST_F(KWSystemChatTest, RowsShowTheRequestersWordsAndANotificationsLink) {
  auto pending =
      std::dynamic_pointer_cast<KWMessageDatasourceElementRequest>(rowFor(request(kFreya, 1, "Add me?")));
  ASSERT_TRUE(pending);
  EXPECT_EQ(pending->secondaryMessageTxt(), "Add me?");
  // Both request rows take their cells from this one table, which is what makes reuse between them
  // possible.
  auto table =
      std::make_shared<platform::ui::TableView>(Rect{0, 0, 375, 400}, platform::ui::TableViewStyle::Plain);
  auto cell = std::dynamic_pointer_cast<KWSystemMessageCellButtonPanel>(pending->cellForTableView(*table));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->secondaryMessageTxt(), "Add me?");
  EXPECT_EQ(cell->panel()->buttons().size(), 2u);
  // A reused cell of a request that cannot be answered shows no old buttons.
  auto invalid = rowFor(request(kFreya, 5));
  auto reused = std::dynamic_pointer_cast<KWSystemMessageCellButtonPanel>(invalid->cellForTableView(*table));
  EXPECT_TRUE(reused->panel()->isHidden());

  // Each case pairs a notification with the button titles and the avatar it should lead to. The
  // last one has a name but an empty link: a title alone must not produce a button, because there
  // would be nothing to open.
  struct Case {
    KWMessageElement element;
    std::vector<std::string> titles;
    bool avatarURL;
  };
  for (const auto& c :
       std::vector<Case>{{notification({"https://news.example/s3"}), {"More"}, false},
                         {notification({"https://news.example/s3"}, "Read more", "https://cdn.example/i.png"),
                          {"Read more"},
                          true},
                         {notification({}), {}, false},
                         {notification({""}, "Read more"), {}, false}}) {
    auto row = std::dynamic_pointer_cast<KWMessageDatasourceElementEvent>(rowFor(c.element));
    ASSERT_TRUE(row);
    std::vector<std::string> titles;
    for (const auto& config : row->panelConfigs()) {
      titles.push_back(config.title);
      EXPECT_EQ(config.textColor, Color::fromRGBHex(0xe73a39));
    }
    EXPECT_EQ(titles, c.titles);
    EXPECT_EQ(row->avatarURL().has_value(), c.avatarURL);
  }
}

// Follows the screen from before it is shown, through two changes of chat, to being covered by
// another screen. The calls list is cleared between the steps so that each check sees one step's
// calls.
TEST_F(KWSystemChatTest, ListBuildsWhenShownAndAgainAtOnceForTheNextChat) {
  source_->stored = {systemMsg(1, KWMessageElement::ofEvent(KWEventInfo{.eventType = 257, .uid = kBob})),
                     systemMsg(2, request(kFreya, 1, "Add me?"))};
  auto screen = KWViewController::make<KWSystemMessageViewController>(chatContext_);
  screen->setChat(chatVM(systemChatID()));
  // Setting a chat off screen just marks the list as due. It is built during the showing, after
  // which the mark is cleared.
  EXPECT_TRUE(screen->shouldResetDatasource());
  EXPECT_FALSE(screen->messageDatasource());
  EXPECT_EQ(screen->title(), "System Messages");
  nav_ = std::make_shared<platform::ui::NavigationController>(screen);
  window_->setRootViewController(nav_);
  window_->layoutIfNeeded();
  runUntilIdle();
  ASSERT_TRUE(screen->messageDatasource());
  EXPECT_FALSE(screen->shouldResetDatasource());
  EXPECT_EQ(screen->messageDatasource()->messages().size(), 2u);
  // The chat becomes active before it is marked as read.
  EXPECT_EQ(calls, (std::vector<std::string>{"active 1000", "read 1000"}));

  auto first = screen->messageDatasource();
  calls.clear();
  screen->setChat(chatVM(systemChatID()));
  // On a shown screen the list is replaced within setChat itself, with no run loop turn in
  // between. As the chat id is the same, the chat is neither left nor entered, and no port is
  // called.
  EXPECT_NE(screen->messageDatasource(), first);
  EXPECT_TRUE(calls.empty());
  // Another chat on the shown screen: the old one is left first.
  screen->setChat(chatVM(KWChatObjectID(kBob, 4)));
  EXPECT_EQ(calls, (std::vector<std::string>{"inactive", "read 1000", "active 2001", "read 2001"}));

  // Leaving marks read again and ends the active chat.
  calls.clear();
  // Pushing another screen covers this one, which runs the leave steps. The read mark goes to
  // Bob's id, 2001, the chat held at that time.
  nav_->pushViewController(KWViewController::make<KWViewController>(), false);
  runUntilIdle();
  EXPECT_EQ(calls, (std::vector<std::string>{"inactive", "read 2001"}));
}

// The test drives the answer subject by hand, so the state between the tap and the engine's answer
// can be seen.
TEST_F(KWSystemChatTest, AnsweringARequestShowsLoadingUntilTheEngineAnswersAndTheErrorOnFailure) {
  source_->stored = {systemMsg(1, request(kFreya, 1))};
  auto screen = showScreen(chatVM(systemChatID()));
  auto rows = screen->messageDatasource()->rowsOfMessage(screen->messageDatasource()->messages().at(0));
  auto row = std::dynamic_pointer_cast<KWMessageDatasourceElementRequest>(rows.at(0));
  ASSERT_TRUE(row);

  row->didTapAccepted(true);
  EXPECT_EQ(answers, (std::vector<std::pair<uint64_t, bool>>{{5, true}}));
  // Just the count is checked, since a loading HUD may have no text.
  EXPECT_EQ(hudTexts(*screen->view()).size(), 1u);
  answer.sendNext(rx::Unit());
  runUntilIdle();
  EXPECT_TRUE(hudTexts(*screen->view()).empty());

  // The same row is answered a second time; the success before did not end the subject, so it can
  // still deliver the failure.
  row->didTapAccepted(false);
  answer.sendError(platform::Error("MoxTCPClient", 2));
  runUntilIdle();
  // The user gets a general text with neither the error's domain nor its code. It also replaces
  // the loading HUD, as a single entry is left.
  EXPECT_EQ(hudTexts(*screen->view()), (std::vector<std::string>{"Action failed. Please try again."}));
}

TEST_F(KWSystemChatTest, AnAnsweredRequestReplacesItsOwnRowOnly) {
  // Kept in a variable so that the check below can compare pointers: the event must still be the
  // very same object, not an equal copy.
  auto event = systemMsg(1, KWMessageElement::ofEvent(KWEventInfo{.eventType = 257, .uid = kBob}));
  source_->stored = {event, systemMsg(2, request(kFreya, 1))};
  auto screen = showScreen(chatVM(systemChatID()));
  const auto& ds = screen->messageDatasource();
  ASSERT_EQ(ds->messages().size(), 2u);
  // The engine announces the stored answer; neither message has a sequence id.
  source_->updated.sendNext(KWMessageUpdateInfo({systemMsg(2, request(kFreya, 3))}, false));
  ASSERT_EQ(ds->messages().size(), 2u);
  EXPECT_EQ(ds->messages()[0], event);
  auto row = std::dynamic_pointer_cast<KWMessageDatasourceElementRequest>(
      ds->rowsOfMessage(ds->messages()[1]).at(0));
  ASSERT_TRUE(row);
  // The two choices have given way to one entry that states the result.
  ASSERT_EQ(row->panelConfigs().size(), 1u);
  EXPECT_EQ(row->panelConfigs()[0].title, "Accepted");
}

// Until the user record exists, the row uses the requester's id as the name, here 2009.
TEST_F(KWSystemChatTest, ARequesterNotYetKnownIsNamedWhenTheRecordArrives) {
  constexpr uint64_t kGus = 2009;
  source_->stored = {systemMsg(1, request(kGus, 1))};
  auto screen = showScreen(chatVM(systemChatID()));
  const auto& ds = screen->messageDatasource();
  // Looks the row up again on each call, because an update may put a new row object in place of
  // the old one. A row of another class gives an empty text, which fails the comparison instead of
  // crashing.
  auto rowText = [&] {
    auto row = std::dynamic_pointer_cast<KWMessageDatasourceElementRequest>(
        ds->rowsOfMessage(ds->messages().at(0)).at(0));
    return row ? row->messageTxt() : std::string();
  };
  EXPECT_EQ(rowText(), "2009 wants to be your buddy");
  // The record has to be stored before the news is sent: the signal carries ids only, and the row
  // reads the name from the store when it hears of them.
  addUser(kGus, "Gus", false);
  source_->users.sendNext({kGus});
  EXPECT_EQ(rowText(), "Gus wants to be your buddy");
}

// No user news is sent in this test, so the name can come from nowhere but the second look.
TEST_F(KWSystemChatTest, ARecordStoredWhileTheRowIsMadeNamesTheRowAtOnce) {
  // The store's reading side sees a commit before it hears of it: the row's
  // own look finds no record, the next look does, and the news that follows
  // may already have passed. The row is named without waiting for it.
  constexpr uint64_t kGus = 2009;
  source_->stored = {systemMsg(1, request(kGus, 1))};
  auto gus = std::make_shared<KWUserVM>();
  gus->userId = kGus;
  gus->nickname = "Gus";
  // Set before the screen is shown, since both looks happen while the row is being made.
  list_->storedOnSecondLook[kGus] = gus;
  auto screen = showScreen(chatVM(systemChatID()));
  const auto& ds = screen->messageDatasource();
  auto row = std::dynamic_pointer_cast<KWMessageDatasourceElementRequest>(
      ds->rowsOfMessage(ds->messages().at(0)).at(0));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->messageTxt(), "Gus wants to be your buddy");
  // The row holds the stored record itself, so the avatar and the name come from the same object.
  EXPECT_EQ(row->avatarUserVM(), gus);
  EXPECT_TRUE(ds->isWatchingUser(kGus));  // a later change of Gus still shows
}

TEST_F(KWSystemChatTest, ANotificationsLinkOpensInTheWebPage) {
  // The second notification's link, "::", is not empty but does not make a usable address. Both
  // rows are tapped, and the single entry in opened shows that the second tap reached no port.
  source_->stored = {systemMsg(1, notification({"https://news.example/s3"})),
                     systemMsg(2, notification({"::"}))};
  auto screen = showScreen(chatVM(systemChatID()));
  const auto& ds = screen->messageDatasource();
  for (size_t i = 0; i < 2; ++i) {
    auto row = std::dynamic_pointer_cast<KWMessageDatasourceElementEvent>(
        ds->rowsOfMessage(ds->messages().at(i)).at(0));
    ASSERT_TRUE(row);
    row->didTapLink();
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"https://news.example/s3"}));
}

TEST_F(KWSystemChatTest, GalleryInBothThemes) {
  testing::GalleryFonts fonts;
  // One message of each kind: an event, a notification with a named link, a request still open and
  // one already accepted.
  source_->stored = {systemMsg(1, KWMessageElement::ofEvent(KWEventInfo{.eventType = 257, .uid = kBob})),
                     systemMsg(2, notification({"https://news.example/s3"}, "Read more")),
                     systemMsg(3, request(kFreya, 1, "We met in the raid, add me?")),
                     systemMsg(4, request(kCarol, 3))};
  // The theme is set before the screen is made, and each theme gets a fresh screen, so no view
  // carries colours over from the other. The loop ends with type 0, which is the theme left set
  // afterwards.
  for (KWThemeType theme : {KWThemeType(1), KWThemeType(0)}) {
    KWThemeManager::sharedInstance()->setCurrentThemeType(theme);
    auto screen = showScreen(chatVM(systemChatID()));
    testing::writeGalleryPicture(*nav_->view(), "chat_system_chat");
  }
}

}  // namespace
}  // namespace tolvan
