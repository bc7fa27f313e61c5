/*
 * Runs the search manager against a real on-disk search index, with a fake chat list and plain
 * fixture fields behind its environment. A test changes those fields or the chat list, calls the
 * manager, and then reads the index, the manager's activities or the queued events. Indexing
 * finishes on the index's queue and the main loop, so every check of the index's contents comes
 * after settle().
 */
#include "chat/KWSearchManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "hub/testing/KWTestHub.h"
#include "platform/foundation/AppPaths.h"
#include "platform/spotlight/SearchableIndex.h"
#include "platform/spotlight/UserActivity.h"
#include "platform/testing/PlatformTest.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

using platform::spotlight::SearchableIndex;
using platform::spotlight::UserActivity;

// Hands out the chats in the order they were put in, without sorting, so a test that expects a
// certain item order has to list them that way.
class FakeChats : public KWSearchChatSource {
 public:
  std::vector<KWSearchChat> chats;
  std::vector<KWSearchChat> searchChatsSortedByTime() override { return chats; }
  // An id that is not in the list gives nullopt, which is how the activity test gets an unknown
  // chat.
  std::optional<KWSearchChat> searchChatForChatID(const KWChatObjectID& id) override {
    for (const auto& c : chats) {
      if (c.chatID == id) return c;
    }
    return std::nullopt;
  }
};

class KWSearchManagerTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    index_ = std::make_unique<SearchableIndex>(platform::appPaths().caches() / "search.sqlite");
    hub_ = KWTestHub::create();
    manager_ = makeManager();
    source_->chats = {{{123456, 1}, "Ava", "see you at the arena"},
                      {{42, 3}, "Raid team", std::nullopt},
                      {{1, 4}, "System", "Welcome"},
                      {{9, 2}, "Old group", "hello group"}};
  }
  // The order matters: releasing the manager asks the index to delete the app's items, so the
  // index has to outlive it and finish its queue before it goes. The activities are reset last
  // because the current one is static and would carry over into the next test.
  void TearDown() override {
    manager_.reset();
    hub_.reset();
    index_->waitUntilIdle();
    index_.reset();
    UserActivity::resetAll();
    PlatformTest::TearDown();
  }

  std::shared_ptr<KWSearchManager> makeManager() {
    // The lambdas read the fixture's fields when they are called, so a test can flip userSession_
    // or store_ after the manager exists. The environment holds the chat source only weakly;
    // source_ is what keeps it alive.
    auto manager = KWManager::make<KWSearchManager>(*hub_);
    KWSearchManager::Environment env;
    env.index = [this] { return index_.get(); };
    env.chats = source_;
    env.isUserSession = [this] { return userSession_; };
    env.hasStore = [this] { return store_; };
    env.queueNavigationEvent = [this](const nlohmann::json& e) { events_.push_back(e); };
    manager->setEnvironment(env);
    return manager;
  }

  // Drives the index's queue and the main loop until the indexing settled.
  void settle() {
    // One pass is not enough when a callback on the main loop puts new work on the index's queue,
    // as clearing and then filling a domain may do. Three rounds leave room for such chains.
    for (int i = 0; i < 3; ++i) {
      index_->waitUntilIdle();
      runUntilIdle();
    }
  }

  std::vector<std::string> titles(const std::string& text) {
    std::vector<std::string> out;
    for (const auto& item : index_->search(text)) out.push_back(item.attributeSet.title.value_or(""));
    return out;
  }

  std::unique_ptr<SearchableIndex> index_;
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<FakeChats> source_ = std::make_shared<FakeChats>();
  std::shared_ptr<KWSearchManager> manager_;
  bool userSession_ = true;
  bool store_ = true;
  std::vector<nlohmann::json> events_;
};

TEST_F(KWSearchManagerTest, ChatIdentifiersByKind) {
  EXPECT_EQ(KWSearchManager::identifierForChat({123456, 1}), R"({"from_uid":123456,"type":"p2p_message"})");
  EXPECT_EQ(KWSearchManager::identifierForChat({42, 3}),
            R"({"discussion_id":42,"type":"discussion_message"})");
  EXPECT_EQ(KWSearchManager::identifierForChat({9, 6}), R"({"clan_id":9,"type":"clan_message"})");
  // The largest 64-bit id has to be written as an unsigned number; passed through a signed type it
  // would come out as -1.
  EXPECT_EQ(KWSearchManager::identifierForChat({18446744073709551615ull, 1}),
            R"({"from_uid":18446744073709551615,"type":"p2p_message"})");
  for (uint32_t type : {2u, 4u, 5u}) EXPECT_FALSE(KWSearchManager::identifierForChat({7, type})) << type;
}

TEST_F(KWSearchManagerTest, BackgroundIndexesTheChatListOnceFindableByNameAndText) {
  KWLogCapture log;
  manager_->didEnterBackground(nullptr);
  settle();
  auto items = index_->itemsInDomain(kKWSearchChatsDomain);
  // All four chats get an item, including the group and system chats that identifierForChat gives
  // no name.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].uniqueIdentifier, R"({"from_uid":123456,"type":"p2p_message"})");
  EXPECT_EQ(items[0].attributeSet.relatedUniqueIdentifier, items[0].uniqueIdentifier);
  EXPECT_EQ(items[0].attributeSet.contentDescription, "see you at the arena");
  EXPECT_FALSE(items[1].attributeSet.contentDescription);
  EXPECT_FALSE(items[2].uniqueIdentifier.empty());  // the system chat's is made up
  EXPECT_TRUE(log.contains("[Indexing]: Start indexing"));
  EXPECT_TRUE(log.contains("[Indexing]: Indexed 4 items"));

  EXPECT_EQ(titles("raid"), std::vector<std::string>{"Raid team"});
  EXPECT_EQ(titles("arena"), std::vector<std::string>{"Ava"});

  // Again: the domain is cleared first, so nothing doubles; changes show.
  source_->chats[0].latestMessagePreview = "new plans";
  manager_->didEnterBackground(nullptr);
  settle();
  EXPECT_EQ(index_->itemsInDomain(kKWSearchChatsDomain).size(), 4u);
  // The old preview is no longer found because Ava's item was written anew with "new plans".
  EXPECT_TRUE(titles("arena").empty());
  EXPECT_EQ(titles("plans"), std::vector<std::string>{"Ava"});

  // A message arriving keeps its chat's item fresh at once.
  manager_->updateChats({{{123456, 1}, "Ava", "tournament tonight"}, {{1, 4}, "System", "ignored"}});
  settle();
  EXPECT_EQ(titles("tournament"), std::vector<std::string>{"Ava"});
  // Still four: Ava's item was replaced under its unchanged identifier, and the system chat added
  // nothing. Having no stable name, it would otherwise have shown up as a fifth item.
  EXPECT_EQ(index_->itemsInDomain(kKWSearchChatsDomain).size(), 4u);
}

TEST_F(KWSearchManagerTest, WithoutAUserStoreTheDomainIsOnlyCleared) {
  manager_->didEnterBackground(nullptr);
  settle();
  ASSERT_EQ(index_->count(), 4u);
  store_ = false;
  // Called directly, so that the missing store is the only thing that holds items back: the
  // clearing still takes the count from 4 to 0, and nothing is written after it.
  manager_->indexChats();
  settle();
  EXPECT_EQ(index_->count(), 0u);
  // Outside a user session going to the background does nothing.
  store_ = true;
  userSession_ = false;
  manager_->didEnterBackground(nullptr);
  manager_->updateChats(source_->chats);
  settle();
  EXPECT_EQ(index_->count(), 0u);
}

TEST_F(KWSearchManagerTest, ReleaseRemovesEveryItemOfTheApp) {
  manager_->didEnterBackground(nullptr);
  settle();
  // An item outside the chats domain, to show that the release deletes by app and not by domain:
  // five items go down to none.
  index_->indexNow({{"other", "another.domain", {}}});
  manager_.reset();
  settle();
  EXPECT_EQ(index_->count(), 0u);
}

TEST_F(KWSearchManagerTest, ShownChatsBecomeActivitiesExceptGroupAndSystemChats) {
  manager_->addActivityForNonSystemChatID(KWChatObjectID{42, 3});
  manager_->addActivityForNonSystemChatID(KWChatObjectID{1, 4});
  manager_->addActivityForNonSystemChatID(KWChatObjectID{9, 2});
  manager_->addActivityForNonSystemChatID(KWChatObjectID{77, 1});  // not a known chat
  manager_->addActivityForNonSystemChatID(std::nullopt);
  // Of the five calls only the discussion counts: kinds 4 and 2 have no name, chat 77 is not in
  // the source, and the last call has no id.
  ASSERT_EQ(manager_->activities().size(), 1u);
  auto activity = manager_->activities()[0];
  const std::string id = R"({"discussion_id":42,"type":"discussion_message"})";
  EXPECT_EQ(activity->activityType(), id);
  EXPECT_EQ(activity->title, "Raid team");
  EXPECT_EQ(activity->userInfo, (std::map<std::string, std::string>{{"id", id}, {"data", id}}));
  EXPECT_FALSE(activity->eligibleForHandoff);
  EXPECT_TRUE(activity->eligibleForSearch);
  EXPECT_EQ(UserActivity::current(), activity);

  manager_->setEnvironment({});  // no index: indexing unsupported
  // This chat is known and has a name, so only the missing index can keep the count at one.
  manager_->addActivityForNonSystemChatID(KWChatObjectID{123456, 1});
  EXPECT_EQ(manager_->activities().size(), 1u);
}

TEST_F(KWSearchManagerTest, OpeningAResultQueuesItsChat) {
  // The result and the event are checked apart, because a recognised identifier can be handled and
  // still queue nothing.
  struct Case {
    std::string identifier;
    bool handled;
    std::optional<nlohmann::json> event;
  };
  // The short forms take the leading digits of the id part, so "c/x/9abc" opens clan 9, while
  // "s/abc" has no digits and queues nothing. JSON text is passed on as it stands if it is an
  // object or an array; "42" parses too, but is refused as a bare number.
  const std::vector<Case> cases = {
      {"s/123", true, nlohmann::json{{"type", "p2p_message"}, {"from_uid", 123}}},
      {"d/77", true, nlohmann::json{{"type", "discussion_message"}, {"discussion_id", 77}}},
      {"c/x/9abc", true, nlohmann::json{{"type", "clan_message"}, {"clan_id", 9}}},
      {"s/abc", true, std::nullopt},
      {"s/", true, std::nullopt},
      {R"({"discussion_id":42,"type":"discussion_message"})", true,
       nlohmann::json{{"type", "discussion_message"}, {"discussion_id", 42}}},
      {"[1,2]", true, nlohmann::json{1, 2}},
      {"x/12", false, std::nullopt},
      {"hello", false, std::nullopt},
      {"42", false, std::nullopt},
      {"", false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.identifier);
    // Emptied for each case, so that the size check below counts this case's events alone.
    events_.clear();
    EXPECT_EQ(manager_->appLaunchHandleAppContinueUserActivity({"searchableItemAction", "", c.identifier}),
              c.handled);
    if (c.event) {
      ASSERT_EQ(events_.size(), 1u);
      EXPECT_EQ(events_[0], (nlohmann::json{{"data", *c.event}}));
    } else {
      EXPECT_TRUE(events_.empty());
    }
  }
  manager_->setEnvironment({});
  // "s/1" has a valid form, so the refusal comes from the emptied environment, which has no index.
  EXPECT_FALSE(manager_->appLaunchHandleAppContinueUserActivity({"searchableItemAction", "", "s/1"}));
}

}  // namespace
}  // namespace tolvan
