// The clan chat's options: the clan's header and a member grid of at most
// ten, owner first, that follows the clan list; pictures in both themes.
#include "clans/screens/KWChatClanSettingsViewController.h"

#include <gtest/gtest.h>

#include "chat/KWChatVM.h"
#include "chat/screens/settings/KWChatSettingsMembersElement.h"
#include "chat/screens/settings/KWGroupSettingProfileElement.h"
#include "clans/screens/KWClanScreenServices.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "rx/Subject.h"
#include "store/KWClanVM.h"
#include "store/KWUserVM.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {
namespace {

// Serves as both the chat's ID and the clan's ID, since the screen looks the clan up by the chat's
// ID.
constexpr uint32_t kSettingsClan = 7001;

class KWChatClanSettingsTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    auto& s = services_;
    s.clanForClanID = [this](uint64_t id) { return id == kSettingsClan ? clan : nullptr; };
    s.didUpdateClanList = [this] { return clanList.signal(); };
    // Records every request, then leaves out the IDs not in `known`, as a store without their
    // records would. The reversed answer makes the screen's own sorting matter: without it the
    // owner would come last.
    s.userVMsForUserIDs = [this](const KWClanScreenServices::IDs& ids) {
      asked.push_back(ids);
      KWClanScreenServices::Users out;
      // The store's own order: newest ids first.
      for (auto it = ids.rbegin(); it != ids.rend(); ++it)
        if (known.count(*it)) out.push_back(user(*it));
      return out;
    };
    s.notifUser = [this] { return userChanges.signal(); };
    // No test here opens the member list, so a null screen is enough, but the callback itself must
    // be set to pass the debug check.
    s.makeClanMemberList = [](const std::shared_ptr<KWClanVM>&) {
      return std::shared_ptr<platform::ui::ViewController>();
    };
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    window_->makeKeyAndVisible();
  }
  void TearDown() override {
    // The window lets go of the screen first, and the work still queued then runs while the
    // fixture that the callbacks point to is alive.
    window_->setRootViewController(nullptr);
    window_.reset();
    runUntilIdle();
    UITest::TearDown();
  }
  static std::shared_ptr<KWUserVM> user(uint64_t id) {
    auto u = std::make_shared<KWUserVM>();
    u->userId = id;
    u->nickname = "Member " + std::to_string(id);
    return u;
  }
  static std::shared_ptr<KWClanVM> makeClan(std::optional<uint64_t> owner, uint64_t members,
                                            std::string name = "Northern Lights") {
    // The owner goes into the same list, marked by role, and the others get IDs from 100 up:
    // `makeClan(1, 2)` holds 1, 100 and 101 and counts three members.
    std::vector<KWClanMemberVM> list;
    if (owner) list.emplace_back(*owner, KWClanMemberVM::kRoleOwner);
    for (uint64_t i = 0; i < members; ++i) list.emplace_back(100 + i, 2);
    return std::make_shared<KWClanVM>(kSettingsClan, name, std::nullopt, std::nullopt, list);
  }
  // The screen has no datasource until its view loads, so the window is laid out and the queue
  // drained before it is returned. A second call replaces the previous stack and window root.
  std::shared_ptr<KWChatClanSettingsViewController> show() {
    auto screen = KWChatClanSettingsViewController::initWithClanChat(
        std::make_shared<KWChatVM>(KWChatObjectID(kSettingsClan, 6)), services_);
    nav_ = std::make_shared<platform::ui::NavigationController>(screen);
    window_->setRootViewController(nav_);
    window_->layoutIfNeeded();
    runUntilIdle();
    return screen;
  }
  // Each refresh builds new rows, so fetch the grid again after a change to the clan list instead
  // of keeping an old pointer. The section indexes here and in `header` follow the order in
  // `buildElements`.
  static std::shared_ptr<KWChatSettingsMembersElement> grid(KWChatClanSettingsViewController& screen) {
    return std::dynamic_pointer_cast<KWChatSettingsMembersElement>(
        screen.datasource()->rootElement()->sections().at(1)->rows().at(0));
  }
  static std::shared_ptr<KWGroupSettingProfileElement> header(KWChatClanSettingsViewController& screen) {
    return std::dynamic_pointer_cast<KWGroupSettingProfileElement>(
        screen.datasource()->rootElement()->sections().at(0)->rows().at(0));
  }
  static std::vector<uint64_t> ids(const KWClanScreenServices::Users& users) {
    std::vector<uint64_t> out;
    for (const auto& u : users) out.push_back(u->userId);
    return out;
  }

  std::shared_ptr<KWClanVM> clan;
  std::set<uint64_t> known;
  std::vector<KWClanScreenServices::IDs> asked;
  KWClanScreenServices services_;
  rx::Subject<rx::Unit> clanList;
  rx::Subject<KWIDChangeSet> userChanges;
  std::shared_ptr<platform::ui::Window> window_;
  // Declared last and so destroyed first: the stack and its screen go before the subjects and the
  // members that the callbacks read.
  std::shared_ptr<platform::ui::NavigationController> nav_;
};

TEST_F(KWChatClanSettingsTest, TheGridShowsTheOwnerFirstAndAtMostTenAndCountsEveryone) {
  struct Case {
    const char* name;
    std::optional<uint64_t> owner;
    uint64_t members;
    std::set<uint64_t> known;
    std::vector<uint64_t> asked, shown;
    int64_t total;
  };
  // In the first case the clan has 16 people, and 109 is known but never asked for, because the
  // cut at ten comes before the lookup. In the second, 101 is asked for but unknown, so two are
  // shown while the total stays 3.
  const Case cases[] = {
      {"owner and 15",
       1,
       15,
       {1, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109},
       {1, 100, 101, 102, 103, 104, 105, 106, 107, 108},
       {1, 100, 101, 102, 103, 104, 105, 106, 107, 108},
       16},
      {"no owner, 3, one unknown", std::nullopt, 3, {100, 102}, {100, 101, 102}, {100, 102}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clan = makeClan(c.owner, c.members);
    known = c.known;
    asked.clear();
    auto screen = show();
    // `back()` on an empty vector is undefined, so the test stops here if the screen never asked
    // for users.
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), c.asked);
    auto members = grid(*screen);
    EXPECT_EQ(ids(members->users()), c.shown);
    EXPECT_EQ(members->totalCount(), c.total);
    EXPECT_EQ(members->headerText(), "Group Members (" + std::to_string(c.total) + ")");
    // Members are neither added nor removed here.
    EXPECT_FALSE(members->allowAddUser());
    EXPECT_FALSE(members->allowKickUser());
    EXPECT_EQ(header(*screen)->clan(), clan);
    EXPECT_EQ(screen->title(), "Chat Options");
  }
}

TEST_F(KWChatClanSettingsTest, TheRowsFollowTheClanList) {
  clan = makeClan(1, 2);
  known = {1, 100, 101};
  auto screen = show();
  // A new object with the same ID, so the new name appears only if the screen repeats its lookup
  // and does not keep the old pointer.
  clan = makeClan(1, 2, "Southern Lights");
  clanList.sendNext(rx::Unit());
  // Checked straight after sending, without draining the queue, so the lookup and the rebuilding
  // of the rows have to finish inside `sendNext`.
  EXPECT_EQ(header(*screen)->clan()->clanName(), "Southern Lights");
  // No longer listed: no clan, an empty grid.
  clan = nullptr;
  clanList.sendNext(rx::Unit());
  EXPECT_FALSE(header(*screen)->clan());
  EXPECT_TRUE(grid(*screen)->users().empty());
  EXPECT_EQ(grid(*screen)->totalCount(), 0);
}

#if defined(TOLVAN_DEBUG_CHECKS)
// A maker that hands the screen a set without one of its lookups is a
// wiring fault: a debug build stops where the screen is made.
TEST_F(KWChatClanSettingsTest, AScreenMadeWithoutOneOfItsLookupsStopsADebugBuild) {
  // In this style the death test's child process runs the test binary again from its start, which
  // suits a process that may already have other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::vector<std::pair<const char*, void (*)(KWClanScreenServices&)>> cases = {
      {"clan", [](KWClanScreenServices& s) { s.clanForClanID = nullptr; }},
      {"clan list", [](KWClanScreenServices& s) { s.didUpdateClanList = nullptr; }},
      {"users", [](KWClanScreenServices& s) { s.userVMsForUserIDs = nullptr; }},
      {"user changes", [](KWClanScreenServices& s) { s.notifUser = nullptr; }},
      {"member list", [](KWClanScreenServices& s) { s.makeClanMemberList = nullptr; }},
  };
  for (const auto& [name, drop] : cases) {
    SCOPED_TRACE(name);
    // Works on a copy, so that each case lacks exactly one lookup and the fixture's full set stays
    // whole for the next.
    auto services = services_;
    drop(services);
    // The last argument is matched against what the dying process prints, so it has to stay in
    // step with the wording of the check in `initWithClanChat`.
    EXPECT_DEATH(KWChatClanSettingsViewController::initWithClanChat(
                     std::make_shared<KWChatVM>(KWChatObjectID(kSettingsClan, 6)), services),
                 "every one of KWClanScreenServices");
  }
}
#endif

TEST_F(KWChatClanSettingsTest, PicturesInBothThemes) {
  testing::GalleryFonts fonts;
  clan = makeClan(1, 6);
  // All seven members are known, so each has a record for the picture and the grid stays under its
  // limit of ten.
  known = {1, 100, 101, 102, 103, 104, 105};
  for (KWThemeType theme : {KWThemeType(1), KWThemeType(0)}) {
    // Set before `show()`, because the screen reads its theme colours while its view loads.
    KWThemeManager::sharedInstance()->setCurrentThemeType(theme);
    show();
    testing::writeGalleryPicture(*window_, "clan_chat_settings");
  }
}

}  // namespace
}  // namespace tolvan
