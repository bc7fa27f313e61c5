/*
 * Table-driven checks of message and chat identity, of the notification info per chat type, and of
 * chat errors.
 */
#include "chat/KWChatIdentifiers.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace tolvan {
namespace {

TEST(KWChatIdentifiers, MessageIdentity) {
  const KWChatObjectID user5(5, 1), discussion5(5, 3);
  struct Case {
    KWMessageObjectID a, b;
    bool equal;
  };
  // After the chat come the verified id, where 0 means unverified, and the sequence id.
  const Case cases[] = {
      {{user5, 0, 42}, {user5, 0, 42}, true},      {{user5, 0, 42}, {user5, 0, 43}, false},
      {{user5, 7, 42}, {user5, 7, 0}, true},    // verified ids ignore the sequence id
      {{user5, 7, 42}, {user5, 0, 42}, false},  // verified never equals unverified
      {{user5, 7, 0}, {user5, 8, 0}, false},       {{user5, 7, 1}, {discussion5, 7, 1}, false},
      {{user5, 0, 1}, {discussion5, 0, 1}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal);
    // Equality is tried both ways round, and equal ids must hash alike or unordered containers
    // would keep duplicates. Unequal ids may collide, so their hashes are not compared.
    EXPECT_EQ(c.b == c.a, c.equal);
    if (c.equal) {
      EXPECT_EQ(std::hash<KWMessageObjectID>()(c.a), std::hash<KWMessageObjectID>()(c.b));
    }
  }
  std::unordered_set<KWMessageObjectID> keys{{user5, 0, 42}, {user5, 9, 42}, {user5, 9, 0}};
  // The two keys with verified id 9 collapse into one despite sequence ids 42 and 0.
  EXPECT_EQ(keys.size(), 2u);  // the pending copy and the confirmed one stay apart
  EXPECT_NE(KWChatObjectID(5, 1), KWChatObjectID(5, 3));
  EXPECT_EQ(std::hash<KWChatObjectID>()(KWChatObjectID(5, 1)),
            std::hash<KWChatObjectID>()(KWChatObjectID(5, 1)));
}

TEST(KWChatIdentifiers, NotifUserInfoAndErrors) {
  struct Case {
    uint32_t type;
    std::optional<KWNotifUserInfo> info;
  };
  const Case cases[] = {
      {1, KWNotifUserInfo{"p2p_message", "from_uid", 9}},
      {2, std::nullopt},
      {3, KWNotifUserInfo{"discussion_message", "discussion_id", 9}},
      {4, KWNotifUserInfo{"system_message", "", 0}},
      {5, std::nullopt},
      {6, KWNotifUserInfo{"clan_message", "clan_id", 9}},
  };
  // Covers types 1 to 6, all with chat id 9; the system chat must still report id 0.
  for (const auto& c : cases) EXPECT_EQ(notifUserInfo(KWChatObjectID(9, c.type)), c.info) << c.type;

  const auto e = chatErrorOfCode(KWChatErrorChatNotFound);
  EXPECT_EQ(e.domain(), "com.tolvan.quorvalen.error.chat");
  EXPECT_TRUE(isChatErrorOfCode(e, 2));
  EXPECT_FALSE(isChatErrorOfCode(e, 1));
  // The same code in another domain is not a chat error.
  EXPECT_FALSE(isChatErrorOfCode(platform::Error("other", 2), 2));
}

}  // namespace
}  // namespace tolvan
