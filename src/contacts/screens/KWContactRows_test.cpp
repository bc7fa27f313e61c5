// The contact rows and their cells on the 375-point phone with the
// fixed-metric font: the frames the lists rely on, what each row shows for
// its view model, reuse, and the category rows' identifiers.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <set>

#include "contacts/screens/KWBlacklistUserListElement.h"
#include "contacts/screens/KWContactElement.h"
#include "contacts/screens/KWContactSectionElement.h"
#include "contacts/screens/KWContactsClanElement.h"
#include "contacts/screens/KWContactsDiscussionElement.h"
#include "contacts/screens/KWContactsGroupCategoryElement.h"
#include "contacts/screens/KWContactsNavigation.h"
#include "contacts/screens/KWTagElement.h"
#include "hub/testing/KWTestHub.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "store/KWClanVM.h"
#include "store/KWDiscussionVM.h"
#include "store/KWUserVM.h"
#include "store/KWViewModelTestSupport.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxDiscussion.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/screens/KWWindowScreenContext.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {
namespace {

using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::TableView;

// The signed-in account of these tests: the store is opened for it, the view models' services
// carry it, and it counts as a member wherever a discussion or clan lists it.
constexpr uint64_t kRowsUser = 1000;

// Every test shows its rows in one section of a single table. The datasource's builder reads
// `rows` each time it runs, so a test changes what is shown by assigning `rows` and refreshing,
// which `cell` does in one step.
class KWContactRowsTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    auto opened = MoxCoreDataStack::open(kRowsUser, false, tempDir() / "Documents",
                                         std::make_shared<std::atomic<uint64_t>>(kRowsUser));
    // A fatal failure here leaves SetUp before the result is dereferenced, and the test body is
    // then not run.
    ASSERT_TRUE(opened.ok()) << opened.error().describe();
    stack_ = *opened;
    viewModelServices_->userID = kRowsUser;
    viewModelServices_->context = stack_->mainContext();
    // The width of 375 is what all the right-edge sums in the tests start from, for example 375 -
    // 15 = 360 for the end of the presence text.
    table = std::make_shared<TableView>(Rect{0, 0, 375, 667}, platform::ui::TableViewStyle::Plain);
    datasource = RZElementsDatasource::create(
        table, [this](RZRootElement& root) { root.setSections({RZSectionElement::create(rows)}); });
  }
  // Released from the top down: the datasource was made on the table and its builder captures this
  // fixture, so it goes first. Work still queued is run before the base fixture ends.
  void TearDown() override {
    datasource.reset();
    table.reset();
    stack_.reset();
    runUntilIdle();
    UITest::TearDown();
  }

  // Shows `shown` and answers the cell of row `i`.
  template <class Cell>
  Cell& cell(const RZElement::Elements& shown, int64_t i) {
    rows = shown;
    // The order matters: the refresh runs the builder over the new rows, the table's layout puts
    // their cells in place, and after that a cell can be asked for and laid out itself.
    datasource->refresh();
    table->layoutIfNeeded();
    auto* c = dynamic_cast<Cell*>(table->cellForRow(IndexPath::forRow(i, 0)));
    EXPECT_NE(c, nullptr);
    c->layoutIfNeeded();
    // The reference is to a cell the table owns, and a later call may give that cell to another
    // row, so frames to be compared across calls are best copied first.
    return *c;
  }

  // Sets the fields directly, so no user has to be in the store. The shared services are the link
  // through which an id put into `blocked` reaches the row.
  std::shared_ptr<KWUserVM> user(uint64_t id, const std::string& nickname, bool buddy = true,
                                 uint32_t status = 0) {
    auto u = std::make_shared<KWUserVM>();
    u->setServices(viewModelServices_);
    u->userId = id;
    u->nickname = nickname;
    u->isBuddy = buddy;
    u->status = status;
    return u;
  }
  std::shared_ptr<KWDiscussionVM> discussion(uint64_t id, const std::string& name,
                                             std::vector<uint64_t> members) {
    auto& ctx = *stack_->privateContext();
    // Written and saved in the private context, while the rows read from the main one. The call
    // blocks until the block has run, so capturing the arguments by reference is enough.
    ctx.performAndWait([&] {
      auto d = MoxDiscussion::getOrCreateDiscussion(static_cast<int64_t>(id), ctx);
      d.setNameValue(name);
      d.setMemberArr(members, ctx);
      EXPECT_TRUE(stack_->savePrivateContext().ok());
    });
    // Lets the saved change reach the main context before the discussion is fetched from it.
    runUntilIdle();
    return std::make_shared<KWDiscussionVM>(MoxDiscussion::fetchDiscussion(id, *stack_->mainContext()),
                                            viewModelServices_);
  }

  std::shared_ptr<MoxCoreDataStack> stack_;
  std::shared_ptr<testing::KWViewModelTestServices> viewModelServices_ =
      std::make_shared<testing::KWViewModelTestServices>();
  // An alias into the services, so a test edits the very set the view models consult. It must stay
  // declared after `viewModelServices_`, because members are initialised in order of declaration.
  std::set<uint64_t>& blocked = viewModelServices_->blocked;
  std::shared_ptr<TableView> table;
  std::shared_ptr<RZElementsDatasource> datasource;
  // Read by the builder on a refresh; assigning it alone changes nothing on screen.
  RZElement::Elements rows;
};

TEST_F(KWContactRowsTest, BuddyRowPlacesAvatarNameAndPresenceAndKeepsTheNameClearOfThem) {
  auto online = user(1, "Aino", true, 0x220A);
  auto& c = cell<KWContactElementCell>({KWContactElement::create(online)}, 0);
  EXPECT_EQ(c.frame().height(), 54);
  // 6 + 42 + 6 makes the 54 points of the row, so the avatar is centred from top to bottom.
  EXPECT_EQ(c.avatarThumbnail().frame(), (Rect{15, 6, 42, 42}));
  EXPECT_EQ(c.nameLabel().text(), "Aino");
  // The name begins 12.5 points after the avatar's right edge at 15 + 42 = 57. The bottom
  // separator, checked below, starts at the same x.
  EXPECT_EQ(c.nameLabel().frame().x(), 69.5);
  const Rect status = c.statusLabel().frame();
  EXPECT_EQ(c.statusLabel().text(), "Online");
  // The text's width depends on the font, so its right edge is checked instead of its x.
  EXPECT_DOUBLE_EQ(status.x() + status.width(), 375 - 15);
  EXPECT_TRUE(c.blockIndicator().isHidden());
  EXPECT_EQ(c.bottomSeperator().frame().x(), 69.5);

  // A name far longer than the row is cut before the presence text and the mark.
  auto longName = user(2, std::string(80, 'W'), true, 0x220A);
  // Added after the view model was made: the block has to be looked up when the row is shown, not
  // remembered from creation.
  blocked.insert(2);
  auto& l = cell<KWContactElementCell>({KWContactElement::create(longName)}, 0);
  // Fatal, because the frames compared below mean nothing while the mark is hidden.
  ASSERT_FALSE(l.blockIndicator().isHidden());
  const Rect name = l.nameLabel().frame();
  const Rect mark = l.blockIndicator().frame();
  // The mark touches the end of the shortened name, and its own end may not pass the start of the
  // presence text. Together these prove that the name gave up room for both.
  EXPECT_DOUBLE_EQ(mark.x(), name.x() + name.width());
  EXPECT_LE(mark.x() + mark.width(), l.statusLabel().frame().x());
  EXPECT_EQ(mark.y(), name.y() + 2);
}

TEST_F(KWContactRowsTest, BlockMarksFollowTheUserAndAReusedCellForgetsThem) {
  struct Case {
    bool buddy;
    bool chatBlocked;
    const char* image;  // none: no mark
  };
  // Being blocked decides whether there is a mark, and being a buddy decides which image it has.
  // The two unmarked cases follow the marked ones at the same row, so a mark left behind in a
  // reused cell would show up as a failure.
  const Case cases[] = {
      {false, true, "icon_profile_blacklist"},
      {true, true, "chat_nav_ic_block"},
      {true, false, nullptr},
      {false, false, nullptr},
  };
  for (const auto& k : cases) {
    blocked.clear();
    if (k.chatBlocked) blocked.insert(7);
    auto& c = cell<KWContactElementCell>({KWContactElement::create(user(7, "Bo", k.buddy))}, 0);
    SCOPED_TRACE(std::string(k.image ? k.image : "none"));
    EXPECT_EQ(c.blockIndicator().isHidden(), k.image == nullptr);
    // Compares the image objects and not their pixels, which relies on the assets answering the
    // same object for the same name.
    if (k.image) EXPECT_EQ(c.blockIndicator().image(), platform::ui::ImageAssets::shared().named(k.image));
  }
  // A status without a phrase leaves the presence text empty; the name may
  // then reach to 15 points from the right edge.
  auto& quiet =
      cell<KWContactElementCell>({KWContactElement::create(user(8, std::string(80, 'M'), true, 77))}, 0);
  EXPECT_EQ(quiet.statusLabel().text(), "");
  // The last round left the blocked set empty, so user 8 has no mark either, and 80 letters are
  // wide enough to fill the row up to the limit of 360.
  EXPECT_DOUBLE_EQ(quiet.nameLabel().frame().x() + quiet.nameLabel().frame().width(), 375 - 15);
}

TEST_F(KWContactRowsTest, DiscussionAndClanRowsCountMembersAndKeepTheCountInTheRow) {
  // The account itself is one of the three members, and the expected "(3)" includes it.
  auto trip = discussion(70001, "Weekend trip", {kRowsUser, 2, 3});
  auto& d = cell<KWContactsDiscussionElementCell>({KWContactsDiscussionElement::create(trip)}, 0);
  EXPECT_EQ(d.avatarThumbnail().frame(), (Rect{15, 5, 45, 45}));
  EXPECT_EQ(d.nameLabel().text(), "Weekend trip");
  EXPECT_EQ(d.countLabel().text(), "(3)");
  EXPECT_TRUE(d.muteIcon().isHidden());
  // After a name that fits, the count follows 5 points behind the text and is not pinned to the
  // right edge.
  EXPECT_EQ(d.countLabel().frame().x(), d.nameLabel().frame().x() + d.nameLabel().frame().width() + 5);
  // The same view model is shown again with only the second argument changed, so the muted mark
  // comes from the element and not from the discussion.
  auto& m = cell<KWContactsDiscussionElementCell>({KWContactsDiscussionElement::create(trip, true)}, 0);
  EXPECT_FALSE(m.muteIcon().isHidden());

  // A long name leaves room for the count and the (hidden) muted mark.
  auto wide = discussion(70002, std::string(90, 'W'), {});
  auto& w = cell<KWContactsDiscussionElementCell>({KWContactsDiscussionElement::create(wide)}, 0);
  // An empty member list still shows a count of zero.
  EXPECT_EQ(w.countLabel().text(), "(0)");
  const Rect count = w.countLabel().frame();
  const double muteWidth = w.muteIcon().image()->size().width;
  // From the count's right edge the row still needs a gap of 5, the muted mark's width and a
  // margin of 15, even though the mark is hidden here.
  EXPECT_LE(count.x() + count.width() + 5 + muteWidth + 15, 375);
  // A lower bound as well, since a name squeezed to nothing would also leave room for the count.
  EXPECT_GT(w.nameLabel().frame().width(), 200);

  auto clan = std::make_shared<KWClanVM>(80001, std::string(90, 'W'), std::nullopt, std::nullopt,
                                         std::vector<KWClanMemberVM>{});
  auto& k = cell<KWContactsClanElementCell>({KWContactsClanElement::create(clan)}, 0);
  EXPECT_EQ(k.countLabel().text(), "(0)");
  EXPECT_LE(k.countLabel().frame().x() + k.countLabel().frame().width() + 15, 375);
  EXPECT_GT(k.countLabel().frame().x(), w.countLabel().frame().x());  // no mark to keep room for
}

TEST_F(KWContactRowsTest, CategoryRowsNameThemselvesAndTurnTheirArrow) {
  auto group = KWContactsGroupCategoryElement::create("Friends");
  auto& g = cell<KWContactsGroupCategoryElementCell>({group}, 0);
  EXPECT_EQ(g.frame().height(), 30);
  EXPECT_EQ(g.categoryLabel().text(), "Friends 0");
  EXPECT_EQ(g.categoryLabel().frame().x(), 17);
  const auto arrow = g.foldIcon().image()->size();
  // The arrow's right edge lies 14 points from the row's. The centre is compared because it stays
  // put when the arrow turns, whereas a frame can change with the rotation.
  EXPECT_DOUBLE_EQ(g.foldIcon().center().x, 375 - 14 - arrow.width / 2);
  // A closed category has its arrow turned by a quarter; an open one, checked below, shows the
  // image unturned.
  EXPECT_EQ(g.foldIcon().transform(), platform::ui::AffineTransform::rotation(-std::numbers::pi / 2));
  // The number in the title follows the children, so one child turns "Friends 0" into "Friends 1".
  // The category stays row 0, with its child below it.
  group->setChildren(RZElement::Elements{KWContactElement::create(user(1, "A"))});
  group->setIsChildrenActive(true);
  auto& open = cell<KWContactsGroupCategoryElementCell>({group}, 0);
  EXPECT_EQ(open.categoryLabel().text(), "Friends 1");
  EXPECT_EQ(open.foldIcon().transform(), platform::ui::AffineTransform::identity());

  auto all = std::make_shared<KWAllUserTagElement>();
  // The element is in no table yet, so this is the wording it has without a window.
  EXPECT_EQ(all->displayName(), "All Buddies (0)");
  auto tag = KWTagElement::create(nullptr);
  // For a tag the text is shown as it was set: the "(2)" is part of the name and is not counted
  // from children, of which there are none.
  tag->setDisplayName("Work (2)");
  auto& t = cell<KWCategoryElementCell>({tag}, 0);
  EXPECT_EQ(t.categoryLabel().text(), "Work (2)");
}

// In the window of a hub handed its own phrase table (a second account's),
// the all-buddies row is worded with that hub's, not the app's.
TEST_F(KWContactRowsTest, TheAllBuddiesRowIsWordedAsTheHubOfItsWindow) {
  KWClientStream::Options options;
  options.language = KWLanguage::create([] { return std::string("id-ID"); });
  auto hub = KWTestHub::create(std::move(options));
  auto window = std::make_shared<platform::ui::Window>(Rect{0, 0, 375, 667});
  // The window gets the hub's context before the table joins it and before the row is built, so
  // the hub can already be found when the cell is worded.
  kwAttachScreenContext(*window, hub->screenContext());
  window->addSubview(table);
  auto all = std::make_shared<KWAllUserTagElement>();
  EXPECT_EQ(cell<KWCategoryElementCell>({all}, 0).categoryLabel().text(), "Semua Teman (0)");
  // The element's own name keeps the app's wording; only the text shown in the cell follows the
  // window.
  EXPECT_EQ(all->displayName(), "All Buddies (0)");
  // The table belongs to the fixture and outlives this local window, so it is taken out before the
  // window goes.
  table->removeFromSuperview();
}

TEST_F(KWContactRowsTest, ExpandedCategoriesStayOpenAcrossRebuildsByTheirIdentifiers) {
  // Each build makes new rows, as the contact screens do.
  bool firstBuild = true;
  // Replaces the fixture's datasource with one whose builder makes new elements on each run, so no
  // open state can survive inside the elements themselves.
  datasource = RZElementsDatasource::create(table, [&](RZRootElement& root) {
    auto all = std::make_shared<KWAllUserTagElement>();
    all->setChildren(RZElement::Elements{KWContactElement::create(user(1, "A"))});
    auto group = KWContactsGroupCategoryElement::create("Friends");
    group->setChildren(RZElement::Elements{KWContactElement::create(user(2, "B"))});
    // Only the first build opens the categories. If they are open after the second, the state was
    // carried over by identifier.
    if (firstBuild) {
      all->setIsChildrenActive(true);
      group->setIsChildrenActive(true);
    }
    root.setSections({RZSectionElement::create({all, group})});
  });
  datasource->refresh();
  firstBuild = false;
  datasource->refresh();
  // Two categories with one child each make 4 rows. A category that had lost its state would hide
  // its child and leave 3, and losing both would leave 2.
  EXPECT_EQ(datasource->rootElement()->numberOfRowsInSection(0), 4);
}

TEST_F(KWContactRowsTest, PlainAndSectionRowsHaveTheirHeightsAndPlaces) {
  // Asks for the base cell type, so the check holds for whichever derived cell the element makes.
  auto& b = cell<KWContactElementBaseCell>({KWBlacklistUserListElement::create(user(5, "Cy", false))}, 0);
  EXPECT_EQ(b.frame().height(), 54);
  EXPECT_EQ(b.nameLabel().text(), "Cy");
  auto entry = KWContactSectionElement::create(
      "Groups", platform::ui::ImageAssets::shared().named("chat_nav_ic_group01"));
  entry->setHasNextPage(true);
  auto& s = cell<KWContactSectionCell>({entry}, 0);
  EXPECT_EQ(s.frame().height(), 54);
  EXPECT_EQ(s.sectionLabel().frame().x(), 69.5);
  // The same middle as the avatars of the contact rows, 15 + 42 / 2 = 36, so icons and avatars
  // line up in one list.
  EXPECT_DOUBLE_EQ(s.sectionIconView().center().x, 36);
  EXPECT_EQ(s.cellAccessorytype(), 1);
}

// Adds nothing to the set-up; it gives the picture test a suite name of its own, by which it can
// be chosen or left out.
class KWContactRowsGalleryTest : public KWContactRowsTest {};

TEST_F(KWContactRowsGalleryTest, RowsLightAndDark) {
  testing::GalleryFonts fonts;
  // User 3 is a buddy and user 4 is not, so both kinds of block mark appear in the picture.
  blocked = {3, 4};

  auto trip = discussion(70001, "Weekend trip", {kRowsUser, 2, 3});
  auto board = std::make_shared<KWDiscussionVM>(*trip);
  auto clan = std::make_shared<KWClanVM>(80001, "Northern Lights", std::nullopt, std::nullopt,
                                         std::vector<KWClanMemberVM>{{2, 1}, {kRowsUser, 2}});
  auto all = std::make_shared<KWAllUserTagElement>();
  all->setChildren(RZElement::Elements{KWContactElement::create(user(2, "Aino", true, 0x220A)),
                                       KWContactElement::create(user(3, "Bastian", true)),
                                       KWContactElement::create(user(4, "Stranger", false))});
  // Opened so that its three contacts are listed: the seven elements below then make ten rows.
  all->setIsChildrenActive(true);
  auto& assets = platform::ui::ImageAssets::shared();
  auto groups = KWContactSectionElement::create("Groups", assets.named("chat_nav_ic_group01"));
  groups->setHasNextPage(true);
  auto tags = KWContactSectionElement::create("Tags", assets.named("chat_nav_ic_tag"));
  tags->setHasNextPage(true);
  for (auto type : {KWThemeTypeLight, KWThemeTypeDark}) {
    // The theme is switched before the rows are rebuilt and the background is read, so both take
    // the new colours. The first three elements are shared by both rounds and the others are made
    // anew.
    themes().setCurrentThemeType(type);
    rows = {groups,
            tags,
            all,
            KWContactsGroupCategoryElement::create("Family"),
            KWContactsDiscussionElement::create(trip, true),
            KWContactsClanElement::create(clan),
            KWBlacklistUserListElement::create(user(9, "Dagny", false))};
    table->setBackgroundColor(currentAppTheme()->common()->bgColor());
    datasource->refresh();
    testing::writeGalleryPicture(*table, "contact_rows");
  }
}

}  // namespace
}  // namespace tolvan
