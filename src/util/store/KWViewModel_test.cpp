/*
 * Tests view model identity and the lookup of many objects by id. The equality cases need just an
 * entity description to build ids from, so they run without a store; the lookup cases save real
 * records first and use the fixture's main context.
 */
#include "util/store/KWViewModel.h"

#include <gtest/gtest.h>

#include "platform/store/StoreTestSupport.h"
#include "util/store/ManagedObjectContextAdditions.h"

namespace tolvan {
namespace {

using platform::store::ObjectID;

// Three small classes form one branch and one sibling: the group chat derives from the chat, the
// user stands apart.
struct ChatVM : KWViewModel {
  KW_VIEW_MODEL(ChatVM)
};
struct GroupChatVM : ChatVM {
  KW_VIEW_MODEL(GroupChatVM)
};
struct UserVM : KWViewModel {
  KW_VIEW_MODEL(UserVM)
};

TEST(KWViewModel, EqualByObjectIDWhenTheReceiverIsAKindOfTheOthersClass) {
  const auto& model = *platform::store::testing::sampleModelShared();
  const auto* chat = model.entityNamed("Chat");
  ASSERT_NE(chat, nullptr);
  ChatVM a, b;
  GroupChatVM group;
  UserVM user;
  // All four get the same id, so the differences below come from the class test alone. That test
  // is asked of the argument: group.isEqual(a) casts group to ChatVM and succeeds,
  // a.isEqual(group) casts a to GroupChatVM and fails.
  for (KWViewModel* vm : std::initializer_list<KWViewModel*>{&a, &b, &group, &user})
    vm->setObjectID(ObjectID(chat, 5));
  EXPECT_TRUE(a.isEqual(b));
  EXPECT_EQ(a.hash(), b.hash());
  EXPECT_TRUE(group.isEqual(a));   // a group chat is a kind of chat
  EXPECT_FALSE(a.isEqual(group));  // a chat is no group chat
  EXPECT_FALSE(a.isEqual(user));
  b.setObjectID(ObjectID(chat, 6));
  EXPECT_FALSE(a.isEqual(b));
  // Without an id: equal only to itself.
  ChatVM none, other;
  EXPECT_TRUE(none.isEqual(none));
  EXPECT_FALSE(none.isEqual(other));
  EXPECT_FALSE(none.isEqual(a));
  EXPECT_EQ(none.hash(), 0u);
}

class ObjectsWithObjectIDsTest : public platform::store::testing::StoreTest {};

TEST_F(ObjectsWithObjectIDsTest, InTheOrderOfTheIdsWithoutTheOnesGivingNothing) {
  const ObjectID first = insertSaved("Chat", {{"chatID", int64_t(1)}});
  const ObjectID second = insertSaved("Chat", {{"chatID", int64_t(2)}});
  // The ids are passed in reverse order of insertion, with an empty one between them, so neither
  // store order nor a gap can pass unnoticed.
  const auto objects = objectsWithObjectIDs(main(), {second, ObjectID(), first});
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]->objectID(), second);
  EXPECT_EQ(objects[1]->objectID(), first);
  EXPECT_EQ(objects[0], main().objectWithID(second));
}

}  // namespace
}  // namespace tolvan
