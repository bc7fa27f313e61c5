// Typed access declared with the model: values by accessor, as copies, and
// a misspelt name stopped in debug builds.

#include <gtest/gtest.h>

#include "platform/store/StoreTestSupport.h"

namespace platform::store {
namespace {

using testing::ChatEntity;
using testing::MessageEntity;
using testing::StoreTest;
using testing::UserEntity;
using TypedEntityTest = StoreTest;

// Values are set in the context that write() hands over and read back through main(), so the
// second half checks what was saved and not the setters' own objects.
TEST_F(TypedEntityTest, AccessorsReadAndWriteTheDeclaredAttributes) {
  auto sent = WallTime(std::chrono::seconds(1'767'225'600));
  ObjectID chatID, userID;
  write([&](ObjectContext& ctx) {
    ChatEntity chat(ctx.insertNewObject(ChatEntity::kEntityName));
    EXPECT_EQ(chat.chatIDValue(), 0);  // the declared default
    // Unlike the integer above, a time that was never set reads as no value, not as a zero time.
    EXPECT_FALSE(chat.latestMessageTimeValue());
    // 2^40 needs more than 32 bits; a step that narrowed it to 32 would read back 0.
    EXPECT_TRUE(chat.setChatIDValue(int64_t{1} << 40));
    EXPECT_TRUE(chat.setChatTypeValue(3));
    EXPECT_TRUE(chat.setNameValue("Clan"));
    EXPECT_TRUE(chat.setLatestMessageTimeValue(sent));
    MessageEntity message(ctx.insertNewObject(MessageEntity::kEntityName));
    EXPECT_TRUE(message.setBodyValue(Bytes{1, 2, 3}));
    EXPECT_TRUE(message.setStatusValue(-2));
    UserEntity user(ctx.insertNewObject(UserEntity::kEntityName));
    EXPECT_TRUE(user.setIsFacebookConnectedValue(true));
    EXPECT_TRUE(user.setScoreValue(2.5));
    EXPECT_TRUE(ctx.save().ok());
    // Only the IDs leave the lambda; main() looks up its own objects by them below.
    chatID = chat.object()->objectID();
    userID = user.object()->objectID();
  });
  ChatEntity chat(*main().existingObjectWithID(chatID));
  EXPECT_EQ(chat.chatIDValue(), int64_t{1} << 40);
  EXPECT_EQ(chat.chatTypeValue(), 3);
  EXPECT_EQ(chat.nameValue(), "Clan");
  EXPECT_EQ(chat.latestMessageTimeValue(), sent);
  UserEntity user(*main().existingObjectWithID(userID));
  EXPECT_TRUE(user.isFacebookConnectedValue());
  EXPECT_EQ(user.scoreValue(), 2.5);
  auto messages = main().fetch(FetchRequest(MessageEntity::kEntityName));
  // An ASSERT, because the next lines index element 0 and must not run on an empty result.
  ASSERT_EQ(messages->size(), 1u);
  EXPECT_EQ(MessageEntity((*messages)[0]).bodyValue(), (Bytes{1, 2, 3}));
  EXPECT_EQ(MessageEntity((*messages)[0]).statusValue(), -2);
}

// A value read before a refresh stays what it was; the object reads the new one.
TEST_F(TypedEntityTest, ValuesAreCopiesThatARefreshCannotTakeAway) {
  auto id = insertSaved("Chat", {{"name", "before"}});
  auto object = *main().existingObjectWithID(id);
  // Both copies are taken before the write: one as a Value, one as a std::string from the
  // accessor.
  Value held = object->value("name");
  std::string name = ChatEntity(object).nameValue();
  write([&](ObjectContext& ctx) {
    ChatEntity(*ctx.existingObjectWithID(id)).setNameValue("after, and long enough to need its own storage");
    EXPECT_TRUE(ctx.save().ok());
  });
  EXPECT_EQ(held.string(), "before");
  EXPECT_EQ(name, "before");
  // The same object pointer as before the write, not fetched again, so this shows that the saved
  // change reached it.
  EXPECT_EQ(ChatEntity(object).nameValue(), "after, and long enough to need its own storage");
}

// The two names differ only in the case of the last letter, so the lookup has to tell case apart.
TEST_F(TypedEntityTest, AMisspeltNameStopsDebugBuilds) {
  auto id = insertSaved("Chat", {{"chatID", 7}});
  auto object = *main().existingObjectWithID(id);
#if defined(TOLVAN_DEBUG_CHECKS)
  // The death test runs its statement in a child process, so the check after the #endif still runs
  // here.
  EXPECT_DEATH((void)object->int64Value("chatId"), "no attribute or to-one link named \"chatId\"");
#else
  // The saved 7 is not found under the wrong name; the read gives 0, as for a missing number.
  EXPECT_EQ(object->int64Value("chatId"), 0);
#endif
  EXPECT_EQ(object->int64Value("chatID"), 7);
}

}  // namespace
}  // namespace platform::store
