/*
 * Runs the chat lookups, creation rules and mark queries against a test store. Rows are set up in
 * one block and checked through the main context or a later block, so most expectations concern
 * stored rows rather than pending ones. The `message` helper supplies the messages that the read
 * and verified marks link to, and it needs their chat to exist first.
 */
#include "store/MoxChat.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "store/MoxDiscussion.h"
#include "store/MoxMessage.h"
#include "store/MoxStoreTestSupport.h"
#include "store/MoxUser.h"

namespace tolvan {
namespace {

using platform::store::ObjectContext;

class MoxChatTest : public testing::MoxStoreTest {
 protected:
  // Makes or finds one message and returns the map's only entry. The chat is fetched here to be
  // linked, so it must already be in `ctx`, and the creation must succeed for begin() to be valid.
  static MoxMessage message(ObjectContext& ctx, const KWChatObjectID& chat, uint64_t messageID,
                            uint64_t seqID = 0) {
    auto map = MoxMessage::getOrCreateMessageMapWithMessageIDArr(
        {KWMessageObjectID(chat, messageID, seqID)}, {{chat, MoxChat::fetchChat(chat, ctx)}}, ctx);
    return map.begin()->second;
  }
};

TEST_F(MoxChatTest, GetOrCreateKeepsOnlySupportedTypesAndStoredDiscussions) {
  onPrivate([](ObjectContext& ctx) {
    for (uint32_t type : {2u, 5u, 6u, 0u}) EXPECT_FALSE(MoxChat::getOrCreateChat({9, type}, ctx)) << type;
    EXPECT_FALSE(MoxChat::getOrCreateChat({30, MoxChat::kTypeDiscussion}, ctx));
    // Placed before the discussion is created, so it proves that the refused calls left nothing
    // behind in the context.
    EXPECT_FALSE(ctx.hasChanges());
    MoxDiscussion::getOrCreateDiscussion(30, ctx);
    auto chat = MoxChat::getOrCreateChat({30, MoxChat::kTypeDiscussion}, ctx);
    ASSERT_TRUE(chat);
    // The same object pointer shows that the second call finds the row although it has not been
    // saved.
    EXPECT_EQ(MoxChat::getOrCreateChat({30, MoxChat::kTypeDiscussion}, ctx).object(), chat.object());
    EXPECT_TRUE(MoxChat::getOrCreateChat({1, MoxChat::kTypeSystem}, ctx));
    ctx.rollback();
  });
}

TEST_F(MoxChatTest, GetOrCreateMapMakesBuddyUsersAndSkipsChatsThatCannotExist) {
  write([](ObjectContext& ctx) {
    MoxChat::getOrCreateChat({5, MoxChat::kTypeBuddy}, ctx);
    MoxDiscussion::getOrCreateDiscussion(31, ctx);
  });
  // {5,1} is already stored, {6,1} is new and given twice, and {31,3} has its discussion. {32,3}
  // and {5,3} have none, and type 6 is unsupported, so three chats remain. {5,3} also shows that
  // buddy 5 is not mistaken for a discussion.
  std::vector<KWChatObjectID> ids = {{5, 1}, {6, 1}, {6, 1}, {31, 3}, {32, 3}, {7, 6}, {5, 3}};
  write([&](ObjectContext& ctx) {
    auto map = MoxChat::getOrCreateChatMapWithChatObjectIDArr(ids, ctx);
    EXPECT_EQ(map.size(), 3u);
    for (auto id : {KWChatObjectID(5, 1), KWChatObjectID(6, 1), KWChatObjectID(31, 3)}) {
      ASSERT_TRUE(map.contains(id));
      EXPECT_EQ(map.at(id).chatObjectID(), id);
    }
    // Chat 5 came from the earlier write, so it must be the stored row and not a new insert.
    EXPECT_FALSE(map.at({5, 1}).object()->isInserted());
  });
  EXPECT_TRUE(MoxUser::fetchUser(6, main()));
  EXPECT_EQ(MoxChat::allChatMapContext(main()).size(), 3u);
  // {5,3} must not match although 5 and type 3 each occur in stored rows; ids are matched per
  // type.
  EXPECT_EQ(MoxChat::fetchChatArrMap({{5, 1}, {5, 3}, {31, 3}}, main()).size(), 2u);
  EXPECT_TRUE(MoxChat::fetchChatArrMap({}, main()).empty());
}

TEST_F(MoxChatTest, UnreadChatsCountOncePerChatAndNeverWhenBlockedOrHidden) {
  struct Case {
    uint64_t chatID;
    int32_t flag, status;
    uint64_t latestVerified, lastRead;  // 0: no link
    // Chats 1, 3 and 7 count, which gives 3. Flags 1 and 256 each block on their own, while 512
    // lies outside the blocked mask. Chat 8 is hidden, and chat 9 has a read mark but no verified
    // message.
    bool unread;
  } cases[] = {
      {1, 0, 0, 20, 10, true},   {2, 0, 0, 20, 20, false}, {3, 0, 0, 20, 0, true},
      {4, 0, 0, 0, 0, false},    {5, 1, 0, 20, 10, false}, {6, 256, 0, 20, 10, false},
      {7, 512, 0, 20, 10, true}, {8, 0, 1, 20, 10, false}, {9, 0, 0, 0, 10, false},
  };
  write([&](ObjectContext& ctx) {
    for (const auto& c : cases) {
      KWChatObjectID id(c.chatID, MoxChat::kTypeBuddy);
      auto chat = MoxChat::getOrCreateChat(id, ctx);
      chat.setFlagValue(c.flag);
      chat.setStatusValue(c.status);
      if (c.latestVerified) chat.setLatestVerifiedMessage(message(ctx, id, c.latestVerified));
      if (c.lastRead) chat.setLastReadMessage(message(ctx, id, c.lastRead));
      // Ids 11 to 19 lie between the read mark 10 and the verified message 20, so a count of
      // messages instead of chats would give a larger total.
      for (uint64_t m = 11; m < 20; ++m) message(ctx, id, m);  // more unread messages change nothing
    }
  });
  size_t expected = 0;
  for (const auto& c : cases) expected += c.unread;
  EXPECT_EQ(MoxChat::unreadChatCountContext(main()), expected);
}

TEST_F(MoxChatTest, ReadMarksToSendAreTheUnconfirmedOnes) {
  write([&](ObjectContext& ctx) {
    KWChatObjectID a(1, 1), b(2, 1), c(3, 1), d(4, 1);
    for (auto id : {a, b, c, d}) MoxChat::getOrCreateChat(id, ctx);
    MoxChat::fetchChat(a, ctx).setLastReadMessage(message(ctx, a, 5));  // never confirmed
    auto chatB = MoxChat::fetchChat(b, ctx);
    chatB.setLastReadMessage(message(ctx, b, 9));
    chatB.setLastVerifiedReadMessage(message(ctx, b, 8));
    auto chatC = MoxChat::fetchChat(c, ctx);
    chatC.setLastReadMessage(message(ctx, c, 9));
    // Chat c has both marks on message 9 and is therefore confirmed; chat d has no marks at all.
    // Only a and b are left.
    chatC.setLastVerifiedReadMessage(chatC.lastReadMessage());
  });
  auto marks = MoxChat::needsUpdateLastestReadMessageArrContext(main());
  ASSERT_EQ(marks.size(), 2u);
  std::unordered_set<KWMessageObjectID> got(marks.begin(), marks.end());
  EXPECT_TRUE(got.contains(KWMessageObjectID({1, 1}, 5, 0)));
  // For chat b the mark to send is the read one, 9, not the confirmed 8.
  EXPECT_TRUE(got.contains(KWMessageObjectID({2, 1}, 9, 0)));
}

}  // namespace
}  // namespace tolvan
