/*
 * Runs the creator against a test store with fixed names and a stubbed discussion request. The
 * stub records each request and answers with an id chosen by the test, so a test can check both
 * what would be sent and what happens once the discussion exists or does not.
 */
#include "chat/KWChatCreator.h"

#include <gtest/gtest.h>

#include "chat/KWChatIdentifiers.h"
#include "chat/KWChatVM.h"
#include "chat/KWChatVMCache.h"
#include "chat/KWMessageElementTexts.h"
#include "store/MoxChat.h"
#include "store/MoxDiscussion.h"
#include "store/MoxStoreTestSupport.h"

namespace tolvan {
namespace {

// User 1 is the current user and creator, user 2 has a name, and every other id has none.
class Names : public KWMessageTextContext {
 public:
  std::string phrase(std::string_view key) const override {
    return key == "ky_label_group_name_prefix" ? "G:" : std::string(key);
  }
  uint64_t currentUserID() const override { return 1; }
  std::optional<std::string> userName(uint64_t id) const override {
    if (id == 1) return "me";
    if (id == 2) return "ann";
    return std::nullopt;  // 3 is not stored
  }
};

// A null view model counts as a value here, which keeps "sent null" apart from "completed without
// sending".
struct Outcome {
  std::vector<std::shared_ptr<KWChatVM>> values;
  std::optional<platform::Error> error;
  bool completed = false;
};

class KWChatCreatorTest : public testing::MoxStoreTest {
 protected:
  // `discussionID` is the stub's answer; the tests that leave it at 0 never get as far as the
  // request.
  KWChatCreator creator(uint64_t discussionID = 0) {
    return KWChatCreator(
        stack_, chats, std::make_shared<Names>(),
        [this, discussionID](const std::string& name, const std::vector<uint64_t>& ids) {
          requests.push_back({name, ids});
          return rx::Signal<uint64_t>::just(discussionID);
        },
        platform::Error{"nil", 2457});
  }
  // The subscription lives until the wait is over, because its callbacks write into the local
  // `out`. The wait ends on completion or on an error.
  Outcome run(const rx::Signal<std::shared_ptr<KWChatVM>>& signal) {
    Outcome out;
    auto sub =
        signal.subscribe([&](const std::shared_ptr<KWChatVM>& vm) { out.values.push_back(vm); },
                         [&](const platform::Error& e) { out.error = e; }, [&] { out.completed = true; });
    EXPECT_TRUE(runUntil([&] { return out.completed || out.error.has_value(); }));
    return out;
  }

  std::shared_ptr<KWChatVMCache> chats = std::make_shared<KWChatVMCache>(kUser);
  std::vector<std::pair<std::string, std::vector<uint64_t>>> requests;
};

TEST_F(KWChatCreatorTest, OpensOrCreatesOneChat) {
  auto created = run(creator().getOrCreatePrivateChatVMWithUser(7));
  ASSERT_EQ(created.values.size(), 1u);
  ASSERT_TRUE(created.values[0]);
  // Type 1 is the one-to-one chat, keyed by the other user's id.
  EXPECT_EQ(created.values[0]->chatID(), KWChatObjectID(7, 1));
  EXPECT_TRUE(MoxChat::fetchChat({7, 1}, main()));

  // The stored chat comes back at once, as the cached object.
  auto again = run(creator().getOrCreateChatWithChatID({7, 1}));
  ASSERT_EQ(again.values.size(), 1u);
  // Compares pointers: both calls must give the same object, not just an equal chat.
  EXPECT_EQ(again.values[0], created.values[0]);

  // A chat type the store does not keep gives absent, not a failure.
  auto unsupported = run(creator().getOrCreateChatWithChatID({7, 2}));
  ASSERT_EQ(unsupported.values.size(), 1u);
  EXPECT_FALSE(unsupported.values[0]);
}

TEST_F(KWChatCreatorTest, UserSets) {
  auto none = run(creator().getOrCreateChatVMWithUserIDSet({}));
  ASSERT_TRUE(none.error);
  EXPECT_EQ(none.error->code(), 2457);

  auto one = run(creator().getOrCreateChatVMWithUserIDSet({2}));
  ASSERT_EQ(one.values.size(), 1u);
  EXPECT_EQ(one.values[0]->chatID(), KWChatObjectID(2, 1));
  // One user opens the private chat without asking for a discussion.
  EXPECT_TRUE(requests.empty());

  // The discussion's chat cannot be stored while the discussion is not.
  auto missing = run(creator(40).getOrCreateChatVMWithUserIDSet({2, 3}));
  ASSERT_TRUE(missing.error);
  EXPECT_EQ(missing.error->code(), chatErrorOfCode(2).code());
  // The request was sent even though the chat failed, since storing comes after the answer.
  ASSERT_EQ(requests.size(), 1u);
  // "G:" and "me" take 4 bytes and ", ann" brings the name to 9, well within the default limit of
  // 40.
  EXPECT_EQ(requests[0].first, "G:me, ann");  // the user without a record is left out
  EXPECT_EQ(requests[0].second, (std::vector<uint64_t>{2, 3}));

  // With discussion 41 stored first, the same user set now succeeds.
  write([](platform::store::ObjectContext& ctx) { MoxDiscussion::getOrCreateDiscussion(41, ctx); });
  auto made = run(creator(41).getOrCreateChatVMWithUserIDSet({2, 3}));
  ASSERT_EQ(made.values.size(), 1u);
  EXPECT_EQ(made.values[0]->chatID(), KWChatObjectID(41, 3));
}

}  // namespace
}  // namespace tolvan
