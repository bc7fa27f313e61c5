/*
 * Tests the chat and message view models, their caches, the chat lists, the search source, the
 * notification texts and the naming of discussions. The store-backed tests share a fixture that
 * writes chats with one message each and reads them back through KWChatLists over the main context
 * and the two caches. A text context with a few fixed names returns phrase keys in place of real
 * wording, so an expected string shows which phrase was picked and what was filled into it.
 */
#include "chat/KWChatVM.h"

#include <gtest/gtest.h>

#include "chat/KWChatLists.h"
#include "chat/KWChatVMCache.h"
#include "chat/KWClanRecords.h"
#include "chat/KWMessageElementArchive.h"
#include "chat/KWMessageElementTexts.h"
#include "chat/KWMessageElementVM.h"
#include "chat/KWMessageVM.h"
#include "chat/KWMessageVMCache.h"
#include "chat/KWSearchChatSource.h"
#include "store/MoxChat.h"
#include "store/MoxMessage.h"
#include "store/MoxStoreTestSupport.h"

namespace tolvan {
namespace {

constexpr uint64_t kMe = 1;

class NamesContext : public KWMessageTextContext {
 public:
  std::string phrase(std::string_view key) const override {
    // Phrases that take arguments come back as the key plus one or two %@ slots and the rest as
    // the bare key, so "ky_notify_p2p_chat(Bo %@)" shows both the phrase and its argument.
    if (key == "ky_notify_new_msg_p2p" || key == "ky_notify_p2p_chat" || key == "ky_notify_new_msg")
      return std::string(key) + "(%@)";
    if (key == "ky_notify_group_chat") return "ky_notify_group_chat(%@,%@)";
    return std::string(key);
  }
  uint64_t currentUserID() const override { return kMe; }
  std::optional<std::string> userName(uint64_t id) const override {
    if (id == 9) return "Bo %@";  // a name that looks like a format stays text
    return std::nullopt;
  }
  std::optional<std::string> discussionName(uint64_t id) const override {
    return id == 30 ? std::optional<std::string>("Team") : std::nullopt;
  }
  std::optional<std::string> clanName(uint64_t id) const override {
    return id == 60 ? std::optional<std::string>("Clan") : std::nullopt;
  }
  bool showNotificationPreview() const override { return preview; }
  bool preview = false;
};

TEST(KWChatVMTest, NamesByChatType) {
  NamesContext ctx;
  // Clan 61 has no name in the context, and types 2 and 5 have no naming of their own, so all
  // three expect the ky_action_chat fallback. The system chat expects its label.
  struct Case {
    KWChatObjectID id;
    std::string name;
  } cases[] = {
      {{9, 1}, "Bo %@"},          {{30, 3}, "Team"},           {{1, 4}, "ky_label_system_message"},
      {{60, 6}, "Clan"},          {{61, 6}, "ky_action_chat"}, {{5, 2}, "ky_action_chat"},
      {{5, 5}, "ky_action_chat"},
  };
  for (const auto& c : cases) EXPECT_EQ(KWChatVM(c.id).chatName(ctx), c.name) << c.id.chatType();
  EXPECT_TRUE(KWChatVM(KWChatObjectID(1, 4)).isSystemChat());
}

TEST(KWChatVMTest, ClanRecordsBuildAndUpdateViewModels) {
  const KWChatObjectID clan(60, KWChatVM::kTypeClan);
  const auto t1 = platform::WallTime(std::chrono::seconds(100));
  const auto t2 = platform::WallTime(std::chrono::seconds(200));
  KWChatVM chat(clan);
  chat.updateWithClanChatBuilder({t1});
  EXPECT_EQ(chat.latestMessageTime(), t1);

  // A message the server has not answered yet: its message id is 0 and the sequence number 77 is
  // carried in the id. The record has no sequence field, so seqID() must come from there.
  const KWMessageObjectID pending(clan, 0, 77);
  KWMessageVM message(KWClanMessageBuilder{pending, t1, 9, 1, {KWMessageElement::richText()}, 1});
  EXPECT_EQ(message.messageID(), pending);
  EXPECT_EQ(message.seqID(), 77u);  // from the id
  EXPECT_EQ(message.fromUserID(), 9u);
  EXPECT_EQ(message.status(), 1);
  EXPECT_EQ(message.messageType(), 1u);
  EXPECT_EQ(message.flag(), 0u);
  EXPECT_EQ(message.elements().size(), 1u);
  // Built from a clan record and not from a stored message, so there is no store object to refer
  // to.
  EXPECT_FALSE(message.objectID().has_value());

  // The server's answer gives the message its id and time; a later status moves only the status.
  const KWMessageObjectID sent(clan, 5000, 77);
  // Status 0 in this answer replaces the earlier 1 (sending), which is what makes isSent() true
  // below.
  message.updateWithClanMessageSendBuilder({sent, t2, 0, 77});
  EXPECT_EQ(message.messageID(), sent);
  EXPECT_EQ(message.createTime(), t2);
  EXPECT_TRUE(message.isSent());
  message.updateWithClanMessageStatusBuilder({sent, 2});
  EXPECT_EQ(message.status(), 2);
  EXPECT_EQ(message.messageID(), sent);
}

class KWChatListsTest : public testing::MoxStoreTest {
 protected:
  // Stores chat (id, type) with the given flag and status, and a latest
  // message at `time` seconds unless `time` is 0.
  void chat(uint64_t id, uint32_t type, int32_t flag = 0, int32_t status = 0, int64_t time = 1) {
    write([&](platform::store::ObjectContext& ctx) {
      MoxChat c = MoxChat(ctx.insertNewObject(MoxChat::kEntityName));
      c.setChatIDValue(static_cast<int64_t>(id));
      c.setChatTypeValue(static_cast<int32_t>(type));
      c.setFlagValue(flag);
      c.setStatusValue(status);
      // With time 0 both the latest message and its time stay unset, which stands for a chat that
      // never had a message.
      if (time) {
        c.setLatestMessageTimeValue(platform::WallTime(std::chrono::seconds(time)));
        // The time doubles as the message id: a chat stored with time 5 has latest message 5, and
        // later tests look messages up by that number.
        c.setLatestMessage(storeMessage(ctx, {id, type}, static_cast<uint64_t>(time)));
      }
    });
  }
  MoxMessage storeMessage(platform::store::ObjectContext& ctx, KWChatObjectID chatID, uint64_t messageID) {
    MoxMessage m(ctx.insertNewObject(MoxMessage::kEntityName));
    m.setChatIDValue(static_cast<int64_t>(chatID.chatID()));
    m.setChatTypeValue(static_cast<int32_t>(chatID.chatType()));
    m.setMessageIDValue(static_cast<int64_t>(messageID));
    // User 9 is the one user NamesContext can name, so texts about these messages read "Bo %@".
    m.setFromUserIDValue(9);
    m.setMessageValue(kwArchiveElements({KWMessageElement::richText({KWRichTextRun::plain("m")})}));
    return m;
  }
  static std::vector<uint64_t> ids(const std::vector<std::shared_ptr<KWChatVM>>& vms) {
    std::vector<uint64_t> out;
    for (const auto& vm : vms) out.push_back(vm->chatID().chatID());
    return out;
  }

  // As fixture members the caches outlive the KWChatLists that each test builds over them, and a
  // test can also drive them directly.
  KWChatVMCache chats{kUser};
  KWMessageVMCache messages{kUser};
};

TEST_F(KWChatListsTest, ListsFilterAndSort) {
  // Each flag bit is tried alone: 0x200 and 0x400 are the two bits of kMutedFlags (0x600), 1 and
  // 256 the two of kBlockedFlags (0x101). A mask that lost a bit would move one chat to the wrong
  // list.
  chat(10, 1, 0, 0, 5);
  chat(11, 1, 0x200, 0, 7);  // muted: listed
  chat(12, 1, 0x400, 0, 3);  // muted: listed
  chat(13, 1, 1, 0, 4);      // blocked
  chat(14, 1, 256, 0, 4);    // blocked
  chat(15, 1, 0, 1, 4);      // hidden
  chat(16, 1, 0, 0, 0);      // never had a message
  chat(kUser, 4, 0, 0, 6);   // system
  KWChatLists lists(main(), chats, messages);
  // Newest first by times 7, 6, 5 and 3; the system chat takes its place by time like the others.
  EXPECT_EQ(ids(lists.chatListSortedByTime()), (std::vector<uint64_t>{11, kUser, 10, 12}));
  EXPECT_EQ(ids(lists.nonSystemChatListSortedByTime()), (std::vector<uint64_t>{11, 10, 12}));
  auto blocked = lists.blockedUserChatIDArr();
  // Sorted here because the test does not depend on the order in which blocked ids are returned.
  std::sort(blocked.begin(), blocked.end());
  EXPECT_EQ(blocked, (std::vector<uint64_t>{13, 14}));
  ASSERT_TRUE(lists.systemChat(kUser));
  EXPECT_TRUE(lists.systemChat(kUser)->isSystemChat());
  EXPECT_TRUE(lists.messageVMArrForMessageIDArr({}).empty());
}

TEST_F(KWChatListsTest, SearchSourceNamesChatsWithTheirLatestPreview) {
  chat(9, 1, 0, 0, 5);
  chat(30, 3, 0, 0, 7);
  KWChatLists lists(main(), chats, messages);
  KWChatListsSearchSource source(lists, std::make_shared<NamesContext>());
  auto all = source.searchChatsSortedByTime();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].chatID, KWChatObjectID(30, 3));
  EXPECT_EQ(all[0].chatName, "Team");
  ASSERT_TRUE(all[1].latestMessagePreview);
  EXPECT_NE(all[1].latestMessagePreview->find('m'), std::string::npos);
  auto one = source.searchChatForChatID({9, 1});
  ASSERT_TRUE(one);
  EXPECT_EQ(one->chatName, "Bo %@");
  EXPECT_FALSE(source.searchChatForChatID({77, 1}));
}

TEST_F(KWChatListsTest, LookupsShareOneObjectAndFollowTheStore) {
  chat(10, 1, 0, 0, 5);
  KWChatLists lists(main(), chats, messages);
  auto vm = lists.chatVMForChatID({10, 1});
  ASSERT_TRUE(vm);
  // Comparing shared pointers checks that both lookups give the same object, not merely equal
  // contents.
  EXPECT_EQ(vm, lists.chatVMForChatID({10, 1}));
  // The fixture sets no read marks, and they must show as absent rather than as an id of 0.
  EXPECT_FALSE(vm->lastReadMessageID());
  EXPECT_FALSE(vm->lastVerifiedReadMessageID());
  auto latest = vm->latestMessageVM(lists);
  ASSERT_TRUE(latest);
  EXPECT_EQ(latest->messageID().messageID(), 5u);
  EXPECT_EQ(latest, lists.messageVMForMessageID(latest->messageID()));

  // A new latest message reaches the cached view model in place.
  write([&](platform::store::ObjectContext& ctx) {
    MoxChat c = MoxChat::fetchChat({10, 1}, ctx);
    c.setLatestMessage(storeMessage(ctx, {10, 1}, 8));
    c.setFlagValue(0x200);
  });
  // Only cached chats are updated, so this relies on the lookup above having cached chat 10. The
  // record is fetched from the main context after the write, so it carries message 8 and the muted
  // flag.
  chats.processChatChanges({MoxChat::fetchChat({10, 1}, main())});
  EXPECT_TRUE(vm->isMute());
  ASSERT_TRUE(vm->latestMessageVM(lists));
  EXPECT_EQ(vm->latestMessageVM(lists)->messageID().messageID(), 8u);

  chats.processDeletedChats({{10, 1}});
  // Only the cache entry was dropped and the record is still stored, so the lookup builds a new
  // view model. The old one is still held by vm, so the two addresses cannot coincide.
  EXPECT_NE(vm, lists.chatVMForChatID({10, 1}));
  EXPECT_FALSE(lists.chatVMForChatID({99, 1}));

  // Another user's session never sees these view models.
  chats.bindToUser(kUser + 1);
  EXPECT_EQ(chats.size(), 0u);
}

TEST_F(KWChatListsTest, MessageTextsAndElementViewModels) {
  chat(30, 3, 0, 0, 5);
  chat(9, 1, 0, 0, 6);
  chat(kUser, 4, 0, 0, 7);
  KWChatLists lists(main(), chats, messages);
  NamesContext ctx;
  // The message ids 5, 6 and 7 are the times given to chat() above.
  auto group = lists.messageVMForMessageID({{30, 3}, 5, 0});
  auto buddy = lists.messageVMForMessageID({{9, 1}, 6, 0});
  auto system = lists.messageVMForMessageID({{kUser, 4}, 7, 0});
  ASSERT_TRUE(group && buddy && system);

  EXPECT_EQ(buddy->notificationTextIsLast(true, ctx), "ky_notify_new_msg_p2p(Bo %@)");
  EXPECT_EQ(buddy->notificationTextIsLast(false, ctx), "ky_notify_p2p_chat(Bo %@)");
  // The group texts use the ky_label_group phrase although the context knows discussion 30 as
  // "Team".
  EXPECT_EQ(group->notificationTextIsLast(true, ctx), "ky_notify_new_msg(ky_label_group)");
  EXPECT_EQ(group->notificationTextIsLast(false, ctx), "ky_notify_group_chat(ky_label_group,Bo %@)");
  ctx.preview = true;
  EXPECT_EQ(buddy->notificationTextIsLast(false, ctx), "Bo %@: m");
  EXPECT_EQ(group->notificationTextIsLast(false, ctx), "[ky_label_group] Bo %@: m");
  // A system message gives no notification text even with previews switched on.
  EXPECT_EQ(system->notificationTextIsLast(false, ctx), std::nullopt);

  auto elements = kwElementVMArr(group);
  ASSERT_EQ(elements.size(), 1u);
  // Only the element from the discussion needs its sender's name; those from the buddy and system
  // chats do not.
  EXPECT_TRUE(elements[0].needsName(ctx));
  EXPECT_FALSE(kwElementVMArr(buddy)[0].needsName(ctx));
  EXPECT_FALSE(kwElementVMArr(system)[0].needsName(ctx));
  EXPECT_EQ(elements[0].messageElement().runs.at(0).text, "m");

  // A message without elements has no preview at all, which is expected as nullopt and not as an
  // empty string.
  KWMessageVM empty(KWMessageObjectID({9, 1}, 1, 0), {});
  EXPECT_EQ(empty.previewText(ctx), std::nullopt);
  EXPECT_EQ(empty.notifText(ctx), std::nullopt);
  EXPECT_FALSE(empty.isPreviewImage());
  EXPECT_TRUE(kwElementVMArr(std::make_shared<KWMessageVM>(empty)).empty());
}

TEST(KWDiscussionNameTest, KeepsWithinTheLimit) {
  const std::string creator38(36, 'c');  // "G:" + 36 bytes = 38
  // The limit is 40 bytes. In the third case "G:" and 30 bytes make 32; ", " and ten more would
  // reach 44, so that member is skipped, while ", ab" ends at 36. In the last case the creator
  // alone is too long, the name restarts at "G:", 39 bytes would make 41, and "a" still fits.
  struct Case {
    std::string creator;
    std::vector<std::string> members;
    std::string name;
  } cases[] = {
      {"me", {"a", "b"}, "G:me, a, b"},
      {creator38, {"a"}, "G:" + creator38},  // ", " needs two more
      {std::string(30, 'c'),
       {std::string(10, 'x'), "ab"},
       "G:" + std::string(30, 'c') + ", ab"},        // skip, then add
      {std::string(50, 'c'), {"a", "b"}, "G:a, b"},  // restarted: no leading ", "
      {std::string(50, 'c'), {std::string(39, 'x'), "a"}, "G:a"},
  };
  for (const auto& c : cases) EXPECT_EQ(kwDiscussionName("G:", c.creator, c.members, 40), c.name);
}

}  // namespace
}  // namespace tolvan
