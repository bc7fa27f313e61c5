// The chat picker and forwarding: the list (clan chats mixed in by time,
// never a system chat), the search (names, remark names and id digits, in the
// store's order), choices on onChatSelect, keeping current, new chats from
// picked contacts, and forwarding to one and to several chats.
#include <gtest/gtest.h>

#include "chat/KWChatVM.h"
#include "chat/screens/KWChatForwarder.h"
#include "chat/screens/KWChatScreenPortsTestSupport.h"
#include "chat/screens/KWMessageListTestSupport.h"
#include "chat/screens/KWNonSystemChatSelectViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "ui/GalleryTestSupport.h"
#include "ui/views/XJProgressHUD.h"

namespace tolvan {
namespace {

using testing::KWMessageListTest;
using ChatPtr = std::shared_ptr<KWChatVM>;

// Runs the real picker over fake ports. Each port lambda captures the fixture and reads its
// members when called, so a test steers the screen by filling `chats` and `clans` and then sending
// on a subject. What the screen asks for is recorded in `created` and `sent`.
class KWChatSelectTest : public KWMessageListTest {
 protected:
  static constexpr uint64_t kTrip = 70001;
  static constexpr uint64_t kClan = 80001;

  void SetUp() override {
    KWMessageListTest::SetUp();
    table_->removeFromSuperview();  // the screens own their tables
    // A remark name beside Carol's own name lets the search test find the same chat by either one.
    users_[kCarol]->rename = "Caz";
    testing::KWTestChatScreens s;
    s.onNonSystemChats = [this] { return chats; };
    s.onClanChats = [this] { return clans; };
    // Only kTrip has a record. Any other discussion id, such as 99 in the search test, stands for
    // a discussion whose name is unknown.
    s.onDiscussion = [](uint64_t id) -> std::optional<KWChatGroupInfo> {
      if (id == kTrip) return KWChatGroupInfo{.displayName = "Weekend trip", .shownName = "Weekend trip"};
      return std::nullopt;
    };
    s.onClan = [](uint64_t id) -> std::optional<KWChatGroupInfo> {
      if (id == kClan)
        return KWChatGroupInfo{.displayName = "Northern Lights", .shownName = "Northern Lights"};
      return std::nullopt;
    };
    s.onObserveChatList = [this](std::function<void()> f) {
      return listChanged.signal().subscribeNext([f](const rx::Unit&) { f(); });
    };
    s.onObserveUpdatedUsers = [this](std::function<void(const std::vector<uint64_t>&)> f) {
      return usersChanged.signal().subscribeNext(std::move(f));
    };
    // The request is recorded at once, but the answer comes only when the test sends on
    // `creation`, so a test can check the time between the two and choose success or failure.
    s.onGetOrCreateChatVMWithUserIDSet = [this](const std::set<uint64_t>& ids) {
      created.push_back(ids);
      return creation.signal();
    };
    // One entry per element and chat, in sending order: two messages to one chat make two entries.
    s.onSendMessageElement = [this](const KWMessageElement& e, const KWChatObjectID& chat) {
      sent.emplace_back(e, chat.chatID());
    };
    chatContext_ = testing::chatScreenContext(std::move(s), *listPorts_);
  }
  void TearDown() override { KWMessageListTest::TearDown(); }
  // Every kind of chat gets its time through the clan setter here, so one helper fixes the order
  // of a mixed list: a later hour sorts nearer the top.
  ChatPtr chatAt(KWChatObjectID id, int hour) {
    auto vm = std::make_shared<KWChatVM>(id);
    vm->updateWithClanLatestMessageTime(at(hour, 0, 0));
    return vm;
  }
  // Fill `chats` and `clans` before this call, as the picker is already loaded and laid out when
  // it returns. The window and `nav_` keep the screen alive along with the returned pointer.
  std::shared_ptr<KWNonSystemChatSelectViewController> showPicker() {
    auto picker = KWViewController::make<KWNonSystemChatSelectViewController>(chatContext_);
    nav_ = std::make_shared<platform::ui::NavigationController>(picker);
    window_->setRootViewController(nav_);
    window_->layoutIfNeeded();
    runUntilIdle();
    return picker;
  }
  static std::vector<uint64_t> ids(const std::vector<ChatPtr>& list) {
    std::vector<uint64_t> out;
    for (const auto& c : list) out.push_back(c->chatID().chatID());
    return out;
  }

  // What the list ports return, copied on each call. Changing these alone tells the screen
  // nothing; `listChanged` must be sent afterwards.
  std::vector<ChatPtr> chats, clans;
  rx::Subject<rx::Unit> listChanged;
  rx::Subject<std::vector<uint64_t>> usersChanged;
  rx::Subject<ChatPtr> creation;
  std::vector<std::set<uint64_t>> created;
  std::vector<std::pair<KWMessageElement, uint64_t>> sent;
  KWScreenContext chatContext_;
};

// Section 0 holds the new chat row and section 1 the chats. The header of section 1 keeps a height
// even with no rows below it.
TEST_F(KWChatSelectTest, EmptyListShowsTheNewChatRowAndTheHeaderOnly) {
  auto picker = showPicker();
  EXPECT_EQ(picker->title(), "Forward to");
  auto& table = *picker->tableView();
  ASSERT_EQ(table.numberOfSections(), 2);
  EXPECT_EQ(table.numberOfRows(0), 1);
  EXPECT_EQ(table.numberOfRows(1), 0);
  EXPECT_GT(picker->heightForHeader(table, 1), 0);
}

// The chats are handed over out of time order, with the clan in a list of its own, so the expected
// order can only come from the picker's merging and sorting.
TEST_F(KWChatSelectTest, ListMixesClanChatsByTimeAndLeavesSystemChatsOut) {
  chats = {chatAt(KWChatObjectID(kBob, 1), 12), chatAt(KWChatObjectID(kTrip, 3), 10),
           chatAt(KWChatObjectID(kMe, 4), 13), chatAt(KWChatObjectID(kCarol, 1), 8)};
  clans = {chatAt(KWChatObjectID(kClan, 6), 11)};
  auto picker = showPicker();
  // By hour: Bob 12, the clan 11, the trip 10, Carol 8. The type 4 chat at 13 would come first if
  // it were not left out.
  EXPECT_EQ(ids(picker->latestNonSystemChatVMArr()), (std::vector<uint64_t>{kBob, kClan, kTrip, kCarol}));
  // Only buddy chats are watched as users and only discussions as discussions; the clan's id is in
  // neither set.
  EXPECT_EQ(picker->userForUpdate(), (std::unordered_set<uint64_t>{kBob, kCarol}));
  EXPECT_EQ(picker->discussionForUpdate(), (std::unordered_set<uint64_t>{kTrip}));
  // Index 1 is the clan, as 11 falls between 12 and 10.
  EXPECT_EQ(picker->titleForChat(*picker->latestNonSystemChatVMArr()[1]), "Northern Lights");
  testing::GalleryFonts fonts;
  testing::writeGalleryPicture(*nav_->view(), "chat_select");
}

// The store's order here is Carol 12, the clan 11, Bob 10, the trip 9, discussion 99 at 8. So
// "200", found in the id digits of both users, gives Carol before Bob. "99" gives nothing although
// the digits fit, because that discussion has no record.
TEST_F(KWChatSelectTest, SearchMatchesNamesAndIdDigitsInStoreOrder) {
  chats = {chatAt(KWChatObjectID(kCarol, 1), 12), chatAt(KWChatObjectID(kBob, 1), 10),
           chatAt(KWChatObjectID(kTrip, 3), 9), chatAt(KWChatObjectID(99, 3), 8),
           chatAt(KWChatObjectID(kMe, 4), 13)};
  clans = {chatAt(KWChatObjectID(kClan, 6), 11)};
  auto picker = showPicker();
  struct Case {
    std::string text;
    std::vector<uint64_t> found;
  };
  for (const auto& c : std::vector<Case>{{"", {}},
                                         {"bob", {kBob}},
                                         {"CAZ", {kCarol}},
                                         {"carol", {kCarol}},
                                         {"200", {kCarol, kBob}},
                                         {"trip", {kTrip}},
                                         {"7000", {kTrip}},
                                         {"northern", {kClan}},
                                         {"99", {}},
                                         {"1000", {}}}) {
    // The results are read with no wait in between, so the search has to finish inside the setter.
    picker->setSearchString(c.text);
    EXPECT_EQ(ids(picker->searchResults()), c.found) << c.text;
  }
  // The last case found nothing, and then the search table has no section at all, not an empty
  // one.
  EXPECT_EQ(picker->searchTableView()->numberOfSections(), 0);
}

// The same row is tapped twice on purpose: both taps must reach the stream, with no merging of
// equal choices.
TEST_F(KWChatSelectTest, ChoicesAreSentEachTimeAndTheStreamEndsWithTheScreen) {
  chats = {chatAt(KWChatObjectID(kBob, 1), 12), chatAt(KWChatObjectID(kTrip, 3), 10)};
  auto picker = showPicker();
  std::vector<uint64_t> chosen;
  bool completed = false;
  auto sub = picker->onChatSelect().subscribe(
      [&](const ChatPtr& c) { chosen.push_back(c->chatID().chatID()); }, {}, [&] { completed = true; });
  // Section 1, row 1 is the trip, second by time after Bob. In the search table the single result
  // is section 0, row 0.
  picker->didSelectRow(*picker->tableView(), {1, 1});
  picker->didSelectRow(*picker->tableView(), {1, 1});
  picker->setSearchString("bob");
  picker->didSelectRow(*picker->searchTableView(), {0, 0});
  EXPECT_EQ(chosen, (std::vector<uint64_t>{kTrip, kTrip, kBob}));
  // The window, `nav_` and the local pointer each hold the screen. All three must let go before it
  // can be destroyed and its stream can complete.
  window_->setRootViewController(nullptr);
  nav_.reset();
  picker.reset();
  runUntilIdle();
  EXPECT_TRUE(completed);
}

// A change to a stored user must lead to a new search with the text already typed, but only when
// that user is one the list shows.
TEST_F(KWChatSelectTest, KeepsCurrentWithChatsAndShownUsers) {
  chats = {chatAt(KWChatObjectID(kBob, 1), 12)};
  auto picker = showPicker();
  picker->setSearchString("robert");
  EXPECT_TRUE(picker->searchResults().empty());
  // Changing the record sends no signal by itself, so the results stay empty until `usersChanged`
  // names Bob.
  users_[kBob]->rename = "Robert";
  usersChanged.sendNext({kCarol});  // not shown: nothing re-read
  EXPECT_TRUE(picker->searchResults().empty());
  usersChanged.sendNext({kBob});
  EXPECT_EQ(ids(picker->searchResults()), (std::vector<uint64_t>{kBob}));
  // A chat deleted elsewhere leaves the list and the results at once.
  chats.clear();
  // The picker reads the now empty `chats` through the port on this signal, and the typed search
  // is brought up to date with the list.
  listChanged.sendNext(rx::Unit());
  EXPECT_TRUE(picker->latestNonSystemChatVMArr().empty());
  EXPECT_TRUE(picker->searchResults().empty());
}

TEST_F(KWChatSelectTest, PickedContactsOpenAChatOrShowTheError) {
  auto picker = showPicker();
  std::vector<uint64_t> chosen;
  auto sub =
      picker->onChatSelect().subscribeNext([&](const ChatPtr& c) { chosen.push_back(c->chatID().chatID()); });
  // Done with nobody picked asks for no chat.
  picker->contactSelectDidTapDone({});
  EXPECT_TRUE(created.empty());
  picker->contactSelectDidTapDone({kBob});
  EXPECT_EQ(created, (std::vector<std::set<uint64_t>>{{kBob}}));
  // The chat reaches onChatSelect only now, when the creation answers, and not when the contacts
  // were picked.
  creation.sendNext(chatAt(KWChatObjectID(kBob, 1), 1));
  EXPECT_EQ(chosen, (std::vector<uint64_t>{kBob}));

  picker->contactSelectDidTapDone({kBob, kCarol});
  // The failure must show a message and leave `chosen` at its one earlier entry. It is sent last,
  // after the successful answer.
  creation.sendError(platform::Error("KWChatError", 2));
  runUntilIdle();
  EXPECT_EQ(chosen.size(), 1u);
  bool errorShown = false;
  // The HUD is looked for among the direct subviews of the picker's view. Hidden ones are skipped,
  // so only a message now on screen counts.
  for (const auto& v : picker->view()->subviews()) {
    if (!dynamic_cast<XJProgressHUD*>(v.get()) || v->isHidden()) continue;
    // The label may lie at any depth inside the HUD, so the walk calls itself; a std::function
    // captured by reference makes that possible.
    std::function<void(platform::ui::View&)> walk = [&](platform::ui::View& x) {
      if (auto* l = dynamic_cast<platform::ui::Label*>(&x); l && l->text() == "Could not open the chat.")
        errorShown = true;
      for (const auto& c : x.subviews()) walk(*c);
    };
    walk(*v);
  }
  EXPECT_TRUE(errorShown);
}

// Three outcomes of the confirmation are told apart: yes sends, no skips the chat, and an error
// skips it too without ending the forwarding.
TEST_F(KWChatSelectTest, ForwardsToOneAndToSeveralChatsOnlyWhenConfirmed) {
  chats = {chatAt(KWChatObjectID(kBob, 1), 12), chatAt(KWChatObjectID(kCarol, 1), 11),
           chatAt(KWChatObjectID(kTrip, 3), 10)};
  auto root = KWViewController::make<KWViewController>();
  nav_ = std::make_shared<platform::ui::NavigationController>(root);
  window_->setRootViewController(nav_);
  runUntilIdle();
  // Carol's chat is declined, the discussion's confirmation fails.
  auto confirm = [](const ChatPtr& chat) -> rx::Signal<bool> {
    if (chat->chatID().chatID() == kTrip) return rx::Signal<bool>::error(platform::Error("KWClientError", 4));
    return rx::Signal<bool>::just(chat->chatID().chatID() == kBob);
  };
  std::vector<uint64_t> forwarded;
  auto sub = KWChatForwarder::forward(chatContext_, nav_, {text("look"), text("twice")}, confirm)
                 .subscribeNext([&](const ChatPtr& c) { forwarded.push_back(c->chatID().chatID()); });
  runUntilIdle();
  // Forwarding pushed the picker onto the navigation stack, so it is the top controller once the
  // push has settled.
  auto picker =
      std::dynamic_pointer_cast<KWNonSystemChatSelectViewController>(nav_->viewControllers().back());
  ASSERT_TRUE(picker);
  // The failing chat goes first and the declined one second, so Bob's success at the end proves
  // that neither stopped the stream.
  picker->didSelectChat(chats[2]);
  picker->didSelectChat(chats[1]);
  picker->didSelectChat(chats[0]);
  EXPECT_EQ(forwarded, (std::vector<uint64_t>{kBob}));
  // Two messages to one confirmed chat make two sends, in which the refused chats have no part.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].second, kBob);
  // Back and choose again: the same messages go to a second chat.
  auto yes = [](const ChatPtr&) { return rx::Signal<bool>::just(true); };
  // Reuses the picker already on screen. Bob is not chosen again, and the first `confirm` refuses
  // both Carol and the trip, so the earlier forwarding can add nothing to the counts below.
  auto again = KWChatForwarder::forwardFrom(picker, {text("look")}, yes).subscribeNext([&](const ChatPtr& c) {
    forwarded.push_back(c->chatID().chatID());
  });
  picker->didSelectChat(chats[1]);
  picker->didSelectChat(chats[2]);
  EXPECT_EQ(forwarded, (std::vector<uint64_t>{kBob, kCarol, kTrip}));
  // The 2 sends from before, plus 1 message to each of 2 chats.
  EXPECT_EQ(sent.size(), 4u);
}

}  // namespace
}  // namespace tolvan
