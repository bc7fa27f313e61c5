/*
 * Exercises message lookup, creation, history paging, send status and request links against a real
 * store. Rows are written and saved on the private context and then read through main(), so most
 * checks see what came through a save and a merge; the get-or-create test works on the private
 * context and rolls back instead. Messages are told apart by chat, server id and sequence id,
 * where server id 0 marks a message the server has not accepted yet.
 */
#include "store/MoxMessage.h"

#include <gtest/gtest.h>

#include "store/MoxChat.h"
#include "store/MoxMessageRequest.h"
#include "store/MoxStoreTestSupport.h"

namespace tolvan {
namespace {

using platform::store::ObjectContext;

class MoxMessageTest : public testing::MoxStoreTest {
 protected:
  const KWChatObjectID chat_{5, MoxChat::kTypeBuddy};
  // A message of chat_ as stored by the digest or the send path.
  static MoxMessage add(ObjectContext& ctx, const KWChatObjectID& chat, uint64_t messageID, uint64_t seqID,
                        int64_t seconds, int32_t type = 1, int32_t flag = 0, int16_t status = 0) {
    MoxMessage m(ctx.insertNewObject(MoxMessage::kEntityName));
    m.setChatIDValue(int64_t(chat.chatID()));
    m.setChatTypeValue(int32_t(chat.chatType()));
    m.setMessageIDValue(int64_t(messageID));
    m.setSeqIDValue(int64_t(seqID));
    m.setCreateTimeValue(platform::WallTime(std::chrono::seconds(seconds)));
    m.setMessageTypeValue(type);
    m.setFlagValue(flag);
    m.setStatusValue(status);
    return m;
  }
  // Reduces messages to (server id, sequence id) pairs in their given order, so that one
  // comparison checks both content and sorting.
  static std::vector<std::pair<uint64_t, uint64_t>> ids(const std::vector<MoxMessage>& ms) {
    std::vector<std::pair<uint64_t, uint64_t>> out;
    for (const auto& m : ms) out.emplace_back(m.messageIDValue(), m.seqIDValue());
    return out;
  }
};

TEST_F(MoxMessageTest, MessageIdsMatchByServerIdOrElseBySequenceId) {
  write([&](ObjectContext& ctx) {
    add(ctx, chat_, 0, 77, 1);
    add(ctx, chat_, 40, 78, 2);
    // The same sequence id 77 in a second chat: sequence ids are matched within a chat, not across
    // the store.
    add(ctx, {6, 1}, 0, 77, 3);
  });
  EXPECT_TRUE(MoxMessage::fetchMessageWithMessageID({chat_, 0, 77}, main()));
  EXPECT_FALSE(MoxMessage::fetchMessageWithMessageID({chat_, 0, 78}, main()));  // 78 was accepted
  // Once a server id is given the sequence id does not count: 999 still finds the row stored with
  // 78.
  EXPECT_EQ(MoxMessage::fetchMessageWithMessageID({chat_, 40, 999}, main()).seqIDValue(), 78);
  // The chat type is part of the match, so chat id 5 under type 3 does not find message 40 of
  // chat_.
  EXPECT_FALSE(MoxMessage::fetchMessageWithMessageID({{5, 3}, 40, 0}, main()));
  EXPECT_TRUE(MoxMessage::fetchMessageWithChatID(chat_, 77, main()));
  // This lookup goes by sequence id as well, and row 78 is passed over because it already has
  // server id 40.
  EXPECT_FALSE(MoxMessage::fetchMessageWithChatID(chat_, 78, main()));
  std::vector<KWMessageObjectID> asked = {{chat_, 41, 0}, {chat_, 0, 77}, {{6, 1}, 0, 77}, {chat_, 0, 1}};
  // Two of the four are stored, the rows with sequence id 77 in each chat. The other two, server
  // id 41 and sequence id 1, come back as missing in the order they were asked.
  EXPECT_EQ(MoxMessage::fetchMessageArrWithMessageIDArr(asked, main()).size(), 2u);
  EXPECT_EQ(MoxMessage::missingMessageObjects(asked, main()),
            (std::vector<KWMessageObjectID>{{chat_, 41, 0}, {chat_, 0, 1}}));
  std::vector<KWMessageObjectID> none = {{chat_, 1, 0}, {chat_, 2, 0}};
  EXPECT_EQ(MoxMessage::missingMessageObjects(none, main()), none);
  EXPECT_TRUE(MoxMessage::missingMessageObjects({{chat_, 40, 0}}, main()).empty());
  // Ids: a verified id never equals an unverified one.
  EXPECT_NE(KWMessageObjectID(chat_, 40, 78), KWMessageObjectID(chat_, 0, 78));
  // Between two ids with a server id the sequence ids 1 and 2 make no difference.
  EXPECT_EQ(KWMessageObjectID(chat_, 40, 1), KWMessageObjectID(chat_, 40, 2));
}

TEST_F(MoxMessageTest, GetOrCreateReturnsStoredMessagesUnderTheAskingIdsAndCreatesOnlyForKnownChats) {
  write([&](ObjectContext& ctx) {
    // Only chat_ gets a chat row. Chat {9, 1} has none, which decides the fate of the last id
    // asked below.
    MoxChat::getOrCreateChat(chat_, ctx);
    add(ctx, chat_, 40, 78, 2);
    add(ctx, chat_, 0, 79, 3);
  });
  onPrivate([&](ObjectContext& ctx) {
    auto chats = MoxChat::fetchChatArrMap({chat_}, ctx);
    std::vector<KWMessageObjectID> asked = {{chat_, 40, 0}, {chat_, 0, 79}, {chat_, 41, 5}, {{9, 1}, 42, 0}};
    auto map = MoxMessage::getOrCreateMessageMapWithMessageIDArr(asked, chats, ctx);
    // Two stored messages and one created. Message 42 is left out because its chat is not in the
    // chats map.
    EXPECT_EQ(map.size(), 3u);
    // The keys are the ids as they were asked: {chat_, 40, 0} leads to the row stored with
    // sequence id 78. isInserted() tells a new, unsaved object from a stored one.
    EXPECT_FALSE(map.at(asked[0]).object()->isInserted());
    EXPECT_FALSE(map.at(asked[1]).object()->isInserted());
    auto created = map.at(asked[2]);
    EXPECT_TRUE(created.object()->isInserted());
    EXPECT_EQ(created.messageObjectID(), asked[2]);
    EXPECT_EQ(created.seqIDValue(), 5);
    EXPECT_FALSE(map.contains(asked[3]));
    // Drops the created message 41, so that it is not left pending in the private context.
    ctx.rollback();
  });
}

TEST_F(MoxMessageTest, BatchesOfManyChatsAndIdsAreFetchedWhole) {
  // More ids and chats than one fetch binds.
  std::vector<KWChatObjectID> chats;
  std::vector<KWMessageObjectID> ids;
  // Each chat gets one id by server id and one by sequence id, 6000 in all. Chat 1 has server id
  // 10 and sequence id 1, chat 3000 has 30000 and 3000, so no two ids are equal and the sizes
  // below can be compared exactly.
  for (uint64_t c = 1; c <= 3000; ++c) {
    chats.emplace_back(c, MoxChat::kTypeBuddy);
    ids.emplace_back(chats.back(), c * 10, 0);
    ids.emplace_back(chats.back(), 0, c);
  }
  write([&](ObjectContext& ctx) {
    auto chatMap = MoxChat::getOrCreateChatMapWithChatObjectIDArr(chats, ctx);
    EXPECT_EQ(chatMap.size(), chats.size());
    EXPECT_EQ(MoxMessage::getOrCreateMessageMapWithMessageIDArr(ids, chatMap, ctx).size(), ids.size());
  });
  EXPECT_EQ(MoxChat::fetchChatArrMap(chats, main()).size(), chats.size());
  // A part lost where the long list is split would make this count fall short of 6000.
  EXPECT_EQ(MoxMessage::fetchMessageArrWithMessageIDArr(ids, main()).size(), ids.size());
  EXPECT_TRUE(MoxMessage::missingMessageObjects(ids, main()).empty());
}

TEST_F(MoxMessageTest, HistoryBeforeAnAnchorIsNewestFirstAndFiltered) {
  MoxMessage anchorOnMain;
  write([&](ObjectContext& ctx) {
    add(ctx, chat_, 50, 0, 100);  // the anchor
    add(ctx, chat_, 49, 0, 90);   // shown
    add(ctx, chat_, 60, 0, 80);   // later server id, earlier time: left out
    add(ctx, chat_, 0, 7, 100);   // own, not yet accepted, same time: shown
    add(ctx, chat_, 0, 8, 101);   // after the anchor
    // Differs from the shown rows of time 90 by its flag, which alone keeps it out.
    add(ctx, chat_, 48, 0, 90, 1, MoxMessage::kFlagRemoved);
    add(ctx, chat_, 47, 0, 90, 2);   // audio: not shown
    add(ctx, chat_, 46, 0, 90, 30);  // sticker: shown
    add(ctx, chat_, 45, 3, 90);      // same time as 49 and 46: by id
    add(ctx, chat_, 0, 9, 90);
    add(ctx, chat_, 0, 10, 90);
    add(ctx, {5, 3}, 44, 0, 90);  // another chat
  });
  auto anchor = MoxMessage::fetchMessageWithMessageID({chat_, 50, 0}, main());
  using P = std::pair<uint64_t, uint64_t>;
  // A limit of 0 returns the whole history. Sequence id 7 leads with time 100; at time 90 the
  // accepted rows come first by falling server id (49, 46, 45), then the unaccepted ones by
  // falling sequence id (10, 9).
  EXPECT_EQ(ids(MoxMessage::fetchMessageArrBeforeMessage(anchor, 0, main())),
            (std::vector<P>{{0, 7}, {49, 0}, {46, 0}, {45, 3}, {0, 10}, {0, 9}}));
  EXPECT_EQ(ids(MoxMessage::fetchMessageArrBeforeMessage(anchor, 2, main())),
            (std::vector<P>{{0, 7}, {49, 0}}));
  // An empty anchor gives an empty page, not the newest one.
  EXPECT_TRUE(MoxMessage::fetchMessageArrBeforeMessage(MoxMessage(), 5, main()).empty());
  // An anchor not yet accepted keeps the accepted messages of its time and before.
  auto pending = MoxMessage::fetchMessageWithMessageID({chat_, 0, 7}, main());
  EXPECT_EQ(ids(MoxMessage::fetchMessageArrBeforeMessage(pending, 1, main())), (std::vector<P>{{50, 0}}));
  // These are 50, 49, 46, 45, 60 and the unaccepted 10 and 9. An anchor without a server id cannot
  // cut off 60 by its id, and 9 and 10 count as earlier by their time of 90 although their
  // sequence ids are above 7.
  EXPECT_EQ(MoxMessage::fetchMessageArrBeforeMessage(pending, 0, main()).size(), 7u);  // 60 included
}

TEST_F(MoxMessageTest, SendingMessagesFailTogetherAndAreFoundBySequenceId) {
  write([&](ObjectContext& ctx) {
    add(ctx, chat_, 0, 1, 1, 1, 0, MoxMessage::kStatusSending);
    add(ctx, chat_, 0, 2, 1, 1, 0, MoxMessage::kStatusSending);
    add(ctx, chat_, 0, 3, 1, 1, 0, MoxMessage::kStatusFailed);
    add(ctx, chat_, 9, 4, 1, 1, 0, MoxMessage::kStatusNormal);
  });
  EXPECT_EQ(MoxMessage::sendingStatusCountContext(main()), 2u);
  // Sequence id 1 is still sending and 3 has failed, so both are found; 4 was sent normally and is
  // left out.
  auto pending = MoxMessage::fetchFailedOrPendingMessageArrWithSeqIDArr({1, 3, 4}, main());
  EXPECT_EQ(pending.size(), 2u);
  EXPECT_FALSE(pending.contains(4));
  // The update is given no ids. It turns the sending rows to failed, so the count drops from 2 to
  // 0 while message 9 keeps its normal status.
  write([](ObjectContext& ctx) { MoxMessage::updateSendingAsFailedContext(ctx); });
  EXPECT_EQ(MoxMessage::sendingStatusCountContext(main()), 0u);
  EXPECT_EQ(MoxMessage::fetchMessageWithMessageID({chat_, 9, 0}, main()).statusValue(),
            MoxMessage::kStatusNormal);
  EXPECT_EQ(MoxMessage::fetchMessageWithChatID(chat_, 1, main()).statusValue(), MoxMessage::kStatusFailed);
}

TEST_F(MoxMessageTest, RequestsAreFoundByRequestIdAndFollowTheirMessage) {
  write([&](ObjectContext& ctx) {
    auto m = add(ctx, chat_, 9, 0, 1, 12);
    MoxMessageRequest r(ctx.insertNewObject(MoxMessageRequest::kEntityName));
    r.setRequestIDValue(500);
    // Sets the link from the message's side. The model pairs it with the request's own link, which
    // is how message() finds its way back below.
    m.setMessageRequest(r);
  });
  // 501 has no row and leaves no entry, hence one result for two ids.
  auto map = MoxMessageRequest::fetchMessageRequestMap({500, 501}, main());
  ASSERT_EQ(map.size(), 1u);
  EXPECT_EQ(map.at(500).message().messageIDValue(), 9);
  write([&](ObjectContext& ctx) {
    // The request is not deleted here itself: the cascade rule on messageRequest in the model
    // takes it along with the message.
    ctx.deleteObject(MoxMessage::fetchMessageWithMessageID({chat_, 9, 0}, ctx).object());
  });
  EXPECT_TRUE(MoxMessageRequest::fetchMessageRequestMap({500}, main()).empty());  // deleted with its message
}

}  // namespace
}  // namespace tolvan
