// The tag manager of a signed-in user on the devserver: tags created,
// renamed and removed and buddies put into and taken out of them, by this
// device and by the user's other devices (their replays), and the
// membership notify.
#include <algorithm>

#include <gtest/gtest.h>

#include "contacts/KWTagManager.h"
#include "fixtures/KWChatTestSupport.h"
#include "platform/store/ObjectContext.h"
#include "protocol/MoxDataClientPacketHeader.h"
#include "protocol/MoxDataRequestSyncRequest.h"
#include "protocol/MoxDataTagAddReply.h"
#include "protocol/MoxDataTagAddRequest.h"
#include "protocol/MoxDataTagBuddyNotifyRequest.h"
#include "protocol/MoxDataTagBuddyUpdateInfo.h"
#include "store/KWTagVM.h"
#include "store/MoxTag.h"
#include "store/MoxUser.h"

namespace tolvan {
// Named as well: the folder's files share one compile in a cold build.
namespace tag_manager_relay_test {
namespace {

using namespace std::chrono_literals;

constexpr uint64_t kAlice = 711;
constexpr uint64_t kBob = 712;

std::string stringOf(const std::vector<uint8_t>& b) {
  return {b.begin(), b.end()};
}

class KWTagManagerRelayTest : public testing::KWChatRelayFixture {
 protected:
  KWTagManagerRelayTest() : KWChatRelayFixture(kAlice, kBob) {}
  void SetUp() override {
    KWChatRelayFixture::SetUp();
    alice.start();
    ASSERT_TRUE(alice.logIn(port()));
  }
  KWTagManager& tags() { return *alice.hub->manager<KWTagManager>(); }
  // name -> member ids of the stored tags.
  std::map<std::string, std::vector<uint64_t>> stored() {
    std::map<std::string, std::vector<uint64_t>> out;
    auto& main = *alice.store().mainContext();
    main.performAndWait([&] {
      for (auto& tag : MoxTag::currentUserTagsInContext(main)) {
        std::vector<uint64_t> ids;
        for (auto& user : tag.taggedUsers()) ids.push_back(user.userID());
        std::sort(ids.begin(), ids.end());
        out[tag.nameValue()] = ids;
      }
    });
    return out;
  }
  template <class T>
  static auto wait(const rx::Signal<T>& signal) {
    return rx::testing::wait(signal, 20s);
  }
  size_t received(uint32_t command) {
    auto all = messenger().receivedCommands();
    return static_cast<size_t>(std::count(all.begin(), all.end(), command));
  }
  void replay(uint32_t command, const MoxProtobufObject& request, const MoxProtobufObject* reply = nullptr) {
    auto header = std::make_shared<MoxDataClientPacketHeader>();
    header->setCommand(command);
    header->setAnId(9);
    auto replyHeader = std::make_shared<MoxDataClientPacketHeader>(*header);
    replyHeader->setResult(0);
    MoxDataRequestSyncRequest sync;
    sync.setRequestHeader(header);
    sync.setReplyHeader(replyHeader);
    sync.setRequestBody(request.convertToData());
    if (reply) sync.setReplyBody(reply->convertToData());
    messenger().pushToUser(kAlice, 496, stringOf(sync.convertToData()));
  }
};

TEST_F(KWTagManagerRelayTest, CreateRenameMembersAndRemoveFollowTheServer) {
  auto added = wait(tags().addTag("Family"));
  ASSERT_FALSE(added.error) << added.error->describe();
  ASSERT_EQ(added.values.size(), 1u);
  ASSERT_TRUE(added.values[0]);
  const uint64_t id = added.values[0]->tagID();
  EXPECT_EQ(stored(), (std::map<std::string, std::vector<uint64_t>>{{"Family", {}}}));

  ASSERT_FALSE(wait(tags().renameTag(id, "Kin")).error);
  ASSERT_FALSE(wait(tags().addUserArr({kBob, 900}, {}, id)).error);
  EXPECT_EQ(stored(), (std::map<std::string, std::vector<uint64_t>>{{"Kin", {kBob, 900}}}));
  ASSERT_FALSE(wait(tags().addTagArr({}, {id}, 900)).error);
  EXPECT_EQ(stored(), (std::map<std::string, std::vector<uint64_t>>{{"Kin", {kBob}}}));
  auto account = directory.account(kAlice);
  ASSERT_EQ(account.tags.size(), 1u);
  EXPECT_EQ(account.tags[0].name, "Kin");
  EXPECT_EQ(account.tags[0].buddyUids, std::vector<uint64_t>{kBob});

  std::vector<std::vector<uint64_t>> deleted;
  rx::Lifetime lifetime;
  tags().didDeleteTag().subscribe(lifetime,
                                  [&](const std::vector<uint64_t>& ids) { deleted.push_back(ids); });
  ASSERT_FALSE(wait(tags().removeTagArr({id})).error);
  EXPECT_TRUE(stored().empty());
  EXPECT_EQ(deleted, (std::vector<std::vector<uint64_t>>{{id}}));
}

TEST_F(KWTagManagerRelayTest, LongRemovalsGoInPiecesAndALimitBelowOneStillMoves) {
  std::vector<uint64_t> ids(120);
  for (size_t i = 0; i < ids.size(); ++i) ids[i] = 1000 + i;
  ASSERT_FALSE(wait(tags().removeTagArr(ids)).error);
  EXPECT_EQ(received(308), 3u);  // 50, 50 and 20
  tags().setRequestListSizeLimit(0);
  ASSERT_FALSE(wait(tags().removeTagArr({1, 2})).error);
  EXPECT_EQ(received(308), 5u);
  // No ids: nothing is sent and the signal completes without a value.
  auto none = wait(tags().removeTagArr({}));
  EXPECT_TRUE(none.values.empty());
  EXPECT_EQ(received(308), 5u);
}

TEST_F(KWTagManagerRelayTest, ReplaysAndTheMembershipNotifyUpdateTheStore) {
  MoxDataTagAddRequest add;
  add.setName("Work");
  MoxDataTagAddReply addReply;
  addReply.setTagId(44);
  replay(306, add, &addReply);
  ASSERT_TRUE(runUntil([&] { return stored().count("Work") == 1; }));

  // The same tag in both lists leaves the buddy outside it; an unknown tag
  // to join is created without a name.
  auto update = std::make_shared<MoxDataTagBuddyUpdateInfo>();
  update->setBuddyUid(kBob);
  update->setTheNewTagIds({44, 45});
  update->setDeletedTagIds({45});
  MoxDataTagBuddyNotifyRequest notify;
  notify.setTagBuddyUpdates({update});
  messenger().pushToUser(kAlice, 311, stringOf(notify.convertToData()));
  ASSERT_TRUE(runUntil([&] { return stored()["Work"] == std::vector<uint64_t>{kBob}; }));
  auto& main = *alice.store().mainContext();
  main.performAndWait([&] {
    auto nameless = MoxTag::fetchTag(45, main);
    ASSERT_TRUE(nameless);
    EXPECT_TRUE(nameless.taggedUsers().empty());
  });
}

TEST_F(KWTagManagerRelayTest, ListsAreSortedAndSearchedAndUnreadableOrForeignDataIsNotApplied) {
  for (const char* name : {"gamma", "Beta", "alpha"}) ASSERT_FALSE(wait(tags().addTag(name)).error);
  auto sorted = tags().currentUserTagOwnedArr();
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0]->name(), "alpha");
  EXPECT_EQ(sorted[1]->name(), "Beta");
  EXPECT_EQ(sorted[2]->name(), "gamma");
  auto found = tags().tagVMArrForCurrentUserWithSearchString("ET");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], sorted[1]);  // the same shared view model

  // A membership notify about another owner's tags is not this user's.
  auto foreign = std::make_shared<MoxDataTagBuddyUpdateInfo>();
  foreign->setUid(999);
  foreign->setBuddyUid(kBob);
  foreign->setTheNewTagIds({sorted[0]->tagID()});
  auto own = std::make_shared<MoxDataTagBuddyUpdateInfo>(*foreign);
  own->setUid(kAlice);
  own->setBuddyUid(900);
  MoxDataTagBuddyNotifyRequest notify;
  notify.setTagBuddyUpdates({foreign, own});
  messenger().pushToUser(kAlice, 311, stringOf(notify.convertToData()));
  ASSERT_TRUE(runUntil([&] { return stored()["alpha"] == std::vector<uint64_t>{900}; }));

  // List replies without a body fail and keep the stored tags.
  for (uint32_t command : {305u, 309u}) {
    messenger().setHandler(command, [](const devserver::Messenger::Request&) {
      return std::optional<devserver::Messenger::Reply>(devserver::Messenger::Reply{0, {}});
    });
  }
  const auto before = stored();
  EXPECT_TRUE(wait(tags().updateTagList()).error);
  EXPECT_TRUE(wait(tags().updateBuddyTagList()).error);
  EXPECT_EQ(stored(), before);
}

}  // namespace
}  // namespace tag_manager_relay_test
}  // namespace tolvan
