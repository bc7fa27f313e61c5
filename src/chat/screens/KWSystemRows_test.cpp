// The system chat's rows: buddy requests with their buttons and texts,
// events and unsupported kinds, their measured heights, and their pictures.
#include <gtest/gtest.h>

#include "chat/screens/KWMessageDatasourceElementSystem.h"
#include "chat/screens/KWMessageElementFactory.h"
#include "chat/screens/KWMessageListTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "ui/GalleryTestSupport.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/theme/KWThemeChatMessage.h"

namespace tolvan {
namespace {

using testing::KWMessageListTest;

// Records each answer in the order it came. Rows hold their delegate weakly, so a test has to keep
// its own shared pointer until the last tap.
struct Answers : KWMessageDatasourceElementRequestDelegate {
  void messageDatasourceElementRequestRespondAccepted(KWMessageDatasourceElementRequest&, bool a) override {
    answers.push_back(a);
  }
  std::vector<bool> answers;
};

class KWSystemRowsTest : public KWMessageListTest {
 protected:
  // The tests below tie the status to the panel: 1 gives two buttons, 3 the label Accepted, 4
  // Declined and 5 no button at all. Requester and target decide whose name the text carries.
  static KWMessageElement request(uint64_t requester, uint64_t target, uint32_t status) {
    return KWMessageElement::ofRequest(KWRequestInfo{
        .requestType = 257, .requesterUID = requester, .targetID = target, .requestID = 5, .status = status});
  }
  // Goes straight to the factory without a datasource, so a row has no delegate unless the test
  // sets one.
  std::shared_ptr<KWMessageDatasourceElementBase> rowFor(const KWMessageElement& e) {
    return KWMessageElementFactory::messageElementForMessageElement(
        KWMessageElementVM(msg({.from = 0, .elements = {e}, .chat = KWChatObjectID(kMe, 4)}), 0),
        listContext_);
  }
  std::shared_ptr<KWSystemMessageCell> cellFor(const std::shared_ptr<KWMessageDatasourceElementBase>& row) {
    auto table = std::make_shared<platform::ui::TableView>(platform::ui::Rect{0, 0, 375, 400},
                                                           platform::ui::TableViewStyle::Plain);
    auto cell = std::dynamic_pointer_cast<KWSystemMessageCell>(row->cellForTableView(*table));
    // The cell gets the height its own row asks for at the same width of 375, so measuring and
    // layout are exercised together.
    cell->setFrame(
        {0, 0, 375, std::dynamic_pointer_cast<RZElementDynamicHeight>(row)->requiredHeightForWidth(375)});
    // Forces the layout now, as no screen is there to run it.
    cell->layoutIfNeeded();
    return cell;
  }
};

TEST_F(KWSystemRowsTest, BuddyRequestsByStateAndSide) {
  auto answers = std::make_shared<Answers>();
  auto pending = std::dynamic_pointer_cast<KWMessageDatasourceElementRequest>(rowFor(request(kBob, kMe, 1)));
  ASSERT_TRUE(pending);
  // Converted to a weak pointer; the local answers keeps the recorder alive.
  pending->setDelegate(answers);
  EXPECT_EQ(pending->messageTxt(), "Bob wants to be your buddy");
  // An assertion rather than an expectation, because the next line dereferences the pointer.
  ASSERT_TRUE(pending->avatarUserVM());
  EXPECT_EQ(pending->avatarUserVM()->userId, kBob);
  EXPECT_EQ(pending->usersForUpdateAndReloadTable().size(), 1u);
  auto cell = cellFor(pending);
  // Stops the test on a wrong count before the buttons are indexed.
  ASSERT_EQ(cell->panel()->buttons().size(), 2u);
  EXPECT_EQ(cell->panel()->buttons()[0]->currentTitle().value_or(""), "Accept");
  EXPECT_EQ(cell->panel()->buttons()[1]->currentTitle().value_or(""), "Decline");
  EXPECT_EQ(pending->panelConfigs()[0].textColor, platform::ui::Color::fromRGBHex(0xe73a39));
  // Decline is tapped before Accept, so the expected {false, true} proves both which button means
  // what and that each tap reports once.
  cell->panel()->buttons()[1]->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  cell->panel()->buttons()[0]->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  EXPECT_EQ(answers->answers, (std::vector<bool>{false, true}));

  // One's own request names the other party; answered ones show a grey label.
  auto mine = std::dynamic_pointer_cast<KWMessageDatasourceElementRequest>(rowFor(request(kMe, kCarol, 3)));
  // Here the user is the requester, so the name comes from the target, Carol.
  EXPECT_EQ(mine->messageTxt(), "Carol accepted your buddy request");
  EXPECT_EQ(mine->secondaryMessageTxt(), "");
  auto accepted = cellFor(mine);
  ASSERT_EQ(accepted->panel()->buttons().size(), 1u);
  EXPECT_EQ(accepted->panel()->buttons()[0]->currentTitle().value_or(""), "Accepted");
  // Without a callback the single button acts as a label: a tap on it has nothing to run.
  EXPECT_FALSE(accepted->panel()->buttons()[0]->callback());
  auto declined = std::dynamic_pointer_cast<KWMessageDatasourceElementRequest>(rowFor(request(kBob, kMe, 4)));
  // at(0) throws on an empty list, so a missing label fails the test instead of reading out of
  // bounds.
  EXPECT_EQ(declined->panelConfigs().at(0).title, "Declined");
  EXPECT_TRUE(std::dynamic_pointer_cast<KWMessageDatasourceElementRequest>(rowFor(request(kBob, kMe, 5)))
                  ->panelConfigs()
                  .empty());
  // Fewer buttons, a lower row; a width the table cannot have measures nothing.
  EXPECT_LT(mine->requiredHeightForWidth(375), 1000);
  EXPECT_EQ(pending->requiredHeightForWidth(0), 0);
  // NaN compares false with every number, so a check such as width <= 0 would let it through; it
  // needs its own case.
  EXPECT_EQ(pending->requiredHeightForWidth(NAN), 0);
}

TEST_F(KWSystemRowsTest, EventsAndUnsupportedKinds) {
  // Type 1 stands for any event without a text of its own and must yield the fallback sentence,
  // not an empty row.
  auto unsupported = std::dynamic_pointer_cast<KWMessageDatasourceElementEvent>(
      rowFor(KWMessageElement::ofEvent(KWEventInfo{.eventType = 1})));
  ASSERT_TRUE(unsupported);
  EXPECT_EQ(unsupported->messageTxt(), "This message is not supported by this version of the app.");
  auto added = std::dynamic_pointer_cast<KWMessageDatasourceElementEvent>(
      rowFor(KWMessageElement::ofEvent(KWEventInfo{.eventType = 257, .uid = kBob})));
  EXPECT_FALSE(added->messageTxt().empty());
  // Compared with the fallback rather than a fixed wording, so the event's text may change but
  // must not drop to the unsupported one.
  EXPECT_NE(added->messageTxt(), unsupported->messageTxt());
  // The one user is what lets the row be reloaded when that user's record changes.
  EXPECT_EQ(added->usersForUpdateAndReloadTable().size(), 1u);
  auto note = std::dynamic_pointer_cast<KWMessageDatasourceElementEvent>(rowFor(
      KWMessageElement::ofNotification(KWNotificationInfo{.title = "News", .content = "Season 3 is here"})));
  EXPECT_FALSE(note->messageTxt().empty());
}

// Draws the row kinds under each theme for looking at; the body holds no expectation of its own.
TEST_F(KWSystemRowsTest, GalleryInBothThemes) {
  testing::GalleryFonts fonts;
  for (KWThemeType theme : {KWThemeType(1), KWThemeType(0)}) {
    // The theme manager is shared, so the choice outlasts each pass; the loop ends on type 0 and
    // leaves that one set.
    KWThemeManager::sharedInstance()->setCurrentThemeType(theme);
    // Rows are made anew in each pass, after the theme is set, so none carries colours over from
    // the pass before.
    RZElement::Elements rows = {rowFor(request(kBob, kMe, 1)), rowFor(request(kMe, kCarol, 3)),
                                rowFor(request(kCarol, kMe, 4)),
                                rowFor(KWMessageElement::ofEvent(KWEventInfo{.eventType = 257, .uid = kBob})),
                                rowFor(KWMessageElement::ofEvent(KWEventInfo{.eventType = 1}))};
    table_->setFrame({0, 0, 375, 700});
    // The lambda takes rows by reference, which holds because the datasource is local to the same
    // pass.
    auto ds = RZElementsDatasource::create(
        table_, [&](RZRootElement& root) { root.setSections({RZSectionElement::create(rows)}); });
    ds->refresh();
    table_->setBackgroundColor(currentAppTheme()->chatMessage()->colorMessageTable());
    testing::writeGalleryPicture(*table_, "chat_system_rows");
  }
}

}  // namespace
}  // namespace tolvan
