/*
 * Supplies a linked sample model and a fixture that opens a store file on it. The attribute tables
 * expand into typed entity classes, sampleModel declares these and adds the links, and
 * sampleModelShared finishes the result once. StoreTest opens the store before the test body. Its
 * helpers write on the private context and then run the main loop.
 */
#pragma once
// Sample entities and a fixture for the store's tests.

#include <memory>

#include "platform/store/PersistentStore.h"
#include "platform/store/TypedEntity.h"
#include "platform/testing/PlatformTest.h"

namespace platform::store::testing {

// The sample entities' attributes, declared once: the model below and the
// typed accessors (ChatEntity(o).chatIDValue(), ...) come from these tables.
#define TOLVAN_TEST_CHAT_ATTRIBUTES(X)                         \
  X(chatID, ChatID, Int64, .defaultValue = 0, .indexed = true) \
  X(chatType, ChatType, Int32, .defaultValue = 0)              \
  X(flag, Flag, Int32, .defaultValue = 0)                      \
  X(status, Status, Int32, .defaultValue = 0)                  \
  X(latestMessageTime, LatestMessageTime, Date)                \
  X(name, Name, String)
// chatID is not marked as indexed here because the compound index in sampleModel starts with it.
#define TOLVAN_TEST_MESSAGE_ATTRIBUTES(X)           \
  X(chatID, ChatID, Int64, .defaultValue = 0)       \
  X(messageID, MessageID, Int64, .defaultValue = 0) \
  X(seqID, SeqID, Int64, .defaultValue = 0)         \
  X(createTime, CreateTime, Date)                   \
  X(flag, Flag, Int32, .defaultValue = 0)           \
  X(status, Status, Int16, .defaultValue = 0)       \
  X(body, Body, Bytes)
#define TOLVAN_TEST_REQUEST_ATTRIBUTES(X) X(requestID, RequestID, Int64)
// The one table with Bool and Double attributes; without it the samples would no longer cover
// those types.
#define TOLVAN_TEST_USER_ATTRIBUTES(X)                                     \
  X(userID, UserID, Int64, .defaultValue = 0, .indexed = true)             \
  X(nickname, Nickname, String)                                            \
  X(basicInfoVersion, BasicInfoVersion, Int32, .defaultValue = 0)          \
  X(isFacebookConnected, IsFacebookConnected, Bool, .defaultValue = false) \
  X(score, Score, Double)
#define TOLVAN_TEST_BUDDY_LIST_ATTRIBUTES(X) X(buddyListVersion, BuddyListVersion, Int32, .defaultValue = 0)
#define TOLVAN_TEST_TAG_ATTRIBUTES(X)       \
  X(tagID, TagID, Int64, .defaultValue = 0) \
  X(name, Name, String)
#define TOLVAN_TEST_DISCUSSION_ATTRIBUTES(X)              \
  X(discussionID, DiscussionID, Int64, .defaultValue = 0) \
  X(name, Name, String)
#define TOLVAN_TEST_MEMBER_ATTRIBUTES(X)      \
  X(userID, UserID, Int64, .defaultValue = 0) \
  X(role, Role, Int16)

// Each line makes a class with a getter and setter per table row, typed by that row. A shared name
// can differ between entities: statusValue() is int32_t on ChatEntity and int16_t on
// MessageEntity.
TOLVAN_STORE_ENTITY(ChatEntity, "Chat", TOLVAN_TEST_CHAT_ATTRIBUTES)
TOLVAN_STORE_ENTITY(MessageEntity, "Message", TOLVAN_TEST_MESSAGE_ATTRIBUTES)
TOLVAN_STORE_ENTITY(RequestEntity, "Request", TOLVAN_TEST_REQUEST_ATTRIBUTES)
TOLVAN_STORE_ENTITY(UserEntity, "User", TOLVAN_TEST_USER_ATTRIBUTES)
TOLVAN_STORE_ENTITY(BuddyListEntity, "BuddyList", TOLVAN_TEST_BUDDY_LIST_ATTRIBUTES)
TOLVAN_STORE_ENTITY(TagEntity, "Tag", TOLVAN_TEST_TAG_ATTRIBUTES)
TOLVAN_STORE_ENTITY(DiscussionEntity, "Discussion", TOLVAN_TEST_DISCUSSION_ATTRIBUTES)
TOLVAN_STORE_ENTITY(MemberEntity, "Member", TOLVAN_TEST_MEMBER_ATTRIBUTES)

// Chats and messages (to-one links without inverse), users in a buddy list
// (to-one with to-many inverse) carrying tags (many-to-many), discussions
// owning members (cascade), and a message with its request (one-to-one).
inline Model sampleModel() {
  Model m;
  // Links name their destination as text, so Chat can point to Message before Message is declared.
  ChatEntity::declare(m)
      .toOne("latestMessage", "Message")
      .toOne("lastReadMessage", "Message")
      .toOne("latestVerifiedMessage", "Message");
  // The cascade is given on this side only; the request's link back takes the default rule. The
  // index suits fetching one chat's messages in order of time.
  MessageEntity::declare(m)
      .toOne("request", "Request", "message", DeleteRule::Cascade)
      .index({"chatID", "createTime"});
  RequestEntity::declare(m).toOne("message", "Message", "request");
  // The third argument names the link on the other entity, so both sides must be edited together:
  // partOfBuddyList names buddies, and buddies names partOfBuddyList.
  UserEntity::declare(m)
      .toOne("partOfBuddyList", "BuddyList", "buddies")
      .toMany("taggedAs", "Tag", "taggedUsers");
  BuddyListEntity::declare(m).toMany("buddies", "User", "partOfBuddyList");
  TagEntity::declare(m).toMany("taggedUsers", "User", "taggedAs");
  DiscussionEntity::declare(m).toMany("members", "Member", "discussion", DeleteRule::Cascade);
  MemberEntity::declare(m).toOne("discussion", "Discussion", "members");
  return m;
}

// Built on the first call and then shared by the tests of the process, which is sound because the
// model is const.
inline std::shared_ptr<const Model> sampleModelShared() {
  static auto model = *Model::finish(sampleModel());
  return model;
}

// The store lives in store.db under the test's temporary directory, and path_ stays set so that a
// test can open the same file again.
class StoreTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    path_ = tempDir() / "store.db";
    openStore();
  }
  void TearDown() override {
    // The fixture lets go of the store before the base class tears down.
    store_.reset();
    PlatformTest::TearDown();
  }
  // Can be called again in a test to reopen the same file, also with another model. The fixture's
  // hold on the old store is dropped first.
  void openStore(std::shared_ptr<const Model> model = sampleModelShared()) {
    store_.reset();
    auto opened = PersistentStore::open(path_, std::move(model));
    // On failure this returns with store_ null. During SetUp GoogleTest then skips the test body,
    // but a body that called openStore itself runs on.
    ASSERT_TRUE(opened.ok()) << opened.error().describe();
    store_ = *opened;
  }
  // Looked up at each call, so after openStore these give the new store's contexts; a reference
  // kept from before belongs to the old store.
  ObjectContext& main() { return *store_->mainContext(); }
  ObjectContext& priv() { return *store_->privateContext(); }
  // Runs work on the private context and waits; then lets the main loop merge.
  void write(const std::function<void(ObjectContext&)>& work) {
    auto& ctx = priv();
    // Capturing by reference works because the call waits for the block to finish.
    ctx.performAndWait([&] { work(ctx); });
    runUntilIdle();
  }
  // Inserts with the given values and saves.
  ObjectID insertSaved(const std::string& entity, const std::vector<std::pair<std::string, Value>>& values) {
    ObjectID id;
    write([&](ObjectContext& ctx) {
      auto o = ctx.insertNewObject(entity);
      // EXPECT goes on after a failure, so each rejected key is reported by name and the save is
      // still tried.
      for (const auto& [k, v] : values) EXPECT_TRUE(o->setValue(k, v)) << k;
      EXPECT_TRUE(ctx.save().ok());
      // Taken after the save, so it is the id the object has once stored.
      id = o->objectID();
    });
    return id;
  }

  std::filesystem::path path_;
  std::shared_ptr<PersistentStore> store_;
};

}  // namespace platform::store::testing
