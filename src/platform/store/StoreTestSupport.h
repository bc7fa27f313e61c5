#pragma once
// Sample entities and a fixture for the store's tests.

#include <memory>

#include "platform/store/PersistentStore.h"
#include "platform/testing/PlatformTest.h"

namespace platform::store::testing {

// Chats and messages (to-one links without inverse), users in a buddy list
// (to-one with to-many inverse) carrying tags (many-to-many), discussions
// owning members (cascade), and a message with its request (one-to-one).
inline Model sampleModel() {
  Model m;
  m.entity("Chat")
      .attribute("chatID", AttributeType::Int64, {.defaultValue = 0, .indexed = true})
      .attribute("chatType", AttributeType::Int32, {.defaultValue = 0})
      .attribute("flag", AttributeType::Int32, {.defaultValue = 0})
      .attribute("status", AttributeType::Int32, {.defaultValue = 0})
      .attribute("latestMessageTime", AttributeType::Date)
      .attribute("name", AttributeType::String)
      .toOne("latestMessage", "Message")
      .toOne("lastReadMessage", "Message")
      .toOne("latestVerifiedMessage", "Message");
  m.entity("Message")
      .attribute("chatID", AttributeType::Int64, {.defaultValue = 0})
      .attribute("messageID", AttributeType::Int64, {.defaultValue = 0})
      .attribute("seqID", AttributeType::Int64, {.defaultValue = 0})
      .attribute("createTime", AttributeType::Date)
      .attribute("flag", AttributeType::Int32, {.defaultValue = 0})
      .attribute("status", AttributeType::Int16, {.defaultValue = 0})
      .attribute("body", AttributeType::Bytes)
      .toOne("request", "Request", "message", DeleteRule::Cascade)
      .index({"chatID", "createTime"});
  m.entity("Request").attribute("requestID", AttributeType::Int64).toOne("message", "Message", "request");
  m.entity("User")
      .attribute("userID", AttributeType::Int64, {.defaultValue = 0, .indexed = true})
      .attribute("nickname", AttributeType::String)
      .attribute("basicInfoVersion", AttributeType::Int32, {.defaultValue = 0})
      .attribute("isFacebookConnected", AttributeType::Bool, {.defaultValue = false})
      .attribute("score", AttributeType::Double)
      .toOne("partOfBuddyList", "BuddyList", "buddies")
      .toMany("taggedAs", "Tag", "taggedUsers");
  m.entity("BuddyList")
      .attribute("buddyListVersion", AttributeType::Int32, {.defaultValue = 0})
      .toMany("buddies", "User", "partOfBuddyList");
  m.entity("Tag")
      .attribute("tagID", AttributeType::Int64, {.defaultValue = 0})
      .attribute("name", AttributeType::String)
      .toMany("taggedUsers", "User", "taggedAs");
  m.entity("Discussion")
      .attribute("discussionID", AttributeType::Int64, {.defaultValue = 0})
      .attribute("name", AttributeType::String)
      .toMany("members", "Member", "discussion", DeleteRule::Cascade);
  m.entity("Member")
      .attribute("userID", AttributeType::Int64, {.defaultValue = 0})
      .attribute("role", AttributeType::Int16)
      .toOne("discussion", "Discussion", "members");
  return m;
}

inline std::shared_ptr<const Model> sampleModelShared() {
  static auto model = *Model::finish(sampleModel());
  return model;
}

class StoreTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    path_ = tempDir() / "store.db";
    openStore();
  }
  void TearDown() override {
    store_.reset();
    PlatformTest::TearDown();
  }
  void openStore(std::shared_ptr<const Model> model = sampleModelShared()) {
    store_.reset();
    auto opened = PersistentStore::open(path_, std::move(model));
    ASSERT_TRUE(opened.ok()) << opened.error().describe();
    store_ = *opened;
  }
  ObjectContext& main() { return *store_->mainContext(); }
  ObjectContext& priv() { return *store_->privateContext(); }
  // Runs work on the private context and waits; then lets the main loop merge.
  void write(const std::function<void(ObjectContext&)>& work) {
    auto& ctx = priv();
    ctx.performAndWait([&] { work(ctx); });
    runUntilIdle();
  }
  // Inserts with the given values and saves.
  ObjectID insertSaved(const std::string& entity, const std::vector<std::pair<std::string, Value>>& values) {
    ObjectID id;
    write([&](ObjectContext& ctx) {
      auto o = ctx.insertNewObject(entity);
      for (const auto& [k, v] : values) EXPECT_TRUE(o->setValue(k, v)) << k;
      EXPECT_TRUE(ctx.save().ok());
      id = o->objectID();
    });
    return id;
  }

  std::filesystem::path path_;
  std::shared_ptr<PersistentStore> store_;
};

}  // namespace platform::store::testing
