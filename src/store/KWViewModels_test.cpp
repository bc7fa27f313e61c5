/*
 * Checks the user, discussion and tag view models against rows in a test store. Each test writes
 * rows, builds view models from the main context and compares their answers, with a fixed phrase
 * lookup and test services in place of the hub. The services' blocked set and ask counter are
 * shared with the tests, which change or read them between calls. Several cases depend on view
 * models being snapshots that need an explicit update after a later write.
 */
#include <gtest/gtest.h>

#include <set>

#include "store/KWDiscussionVM.h"
#include "store/KWTagVM.h"
#include "store/KWUserVM.h"
#include "store/KWViewModelTestSupport.h"
#include "store/MoxBuddyList.h"
#include "store/MoxDiscussion.h"
#include "store/MoxStoreTestSupport.h"
#include "store/MoxTag.h"
#include "store/MoxUser.h"
#include "util/PhraseLookup.h"

namespace tolvan {
namespace {

using platform::store::ObjectContext;

class KWViewModelsTest : public testing::MoxStoreTest {
 protected:
  void SetUp() override {
    MoxStoreTest::SetUp();
    // Unknown keys come back in angle brackets, so a test can tell which phrase was asked for
    // without its text.
    setPhraseLookup([](std::string_view key) -> std::string {
      if (key == "ky_user_name_default") return "User %@";
      if (key == "ky_group_name_default") return "Group %@ %@ %s %n";  // more placeholders than arguments
      if (key == "ky_title_me") return "Me";
      return "<" + std::string(key) + ">";
    });
    services_->userID = kUser;
    services_->context = stack_->mainContext();
    // Any tag's users are this single view model, whatever the store holds.
    services_->tagged = {std::make_shared<KWUserVM>()};
  }
  void TearDown() override {
    // The lookup is set outside the fixture and would otherwise stay in place after the test.
    setPhraseLookup(nullptr);
    MoxStoreTest::TearDown();
  }
  // Reads the row anew on each call, so two calls with one id give separate objects.
  KWUserVM userVM(uint64_t id) {
    KWUserVM vm(MoxUser::fetchUser(id, main()));
    vm.setServices(services_);
    return vm;
  }

  std::shared_ptr<testing::KWViewModelTestServices> services_ =
      std::make_shared<testing::KWViewModelTestServices>();
  // These refer into the object services_ points to, so they must be declared after it, and
  // services_ must not be replaced during a test.
  std::set<uint64_t>& blocked = services_->blocked;
  int& taggedAsked = services_->taggedAsked;
};

// An empty alias or nickname is passed over like a missing one. User 3 shows where the names
// differ: zubID keeps the empty username, while displayName goes on to "User 3".
TEST_F(KWViewModelsTest, UserNamesFallThroughAliasNicknameUsernameAndTheSafeDefault) {
  write([](ObjectContext& ctx) {
    auto kit = MoxUser::getOrCreateUser(1, &ctx);
    kit.setRenameValue("");
    kit.setNicknameValue("Kit");
    MoxUser::getOrCreateUser(2, &ctx);
    MoxUser::getOrCreateUser(3, &ctx).setUsernameValue("");
    auto buddy = MoxUser::getOrCreateUser(4, &ctx);
    buddy.setRenameValue("Alias");
    buddy.setNicknameValue("Nick");
    MoxUser::getOrCreateUser(kUser, &ctx).setNicknameValue("Owner");
  });
  EXPECT_EQ(userVM(1).displayName(), "Kit");
  EXPECT_EQ(userVM(1).formalName(), "Kit");
  EXPECT_EQ(userVM(2).displayName(), "User 2");
  EXPECT_EQ(userVM(2).zubID(), "User 2");
  EXPECT_FALSE(userVM(2).formalName().has_value());
  EXPECT_EQ(userVM(3).zubID(), "");
  EXPECT_EQ(userVM(3).displayName(), "User 3");
  EXPECT_EQ(userVM(4).displayName(), "Alias");
  EXPECT_EQ(userVM(kUser).displayNameOrMe(), "Me");
  EXPECT_EQ(userVM(4).displayNameOrMe(), "Alias");
}

TEST_F(KWViewModelsTest, StatusTextsOnlineBlockedAndRelations) {
  KWUserVM vm;
  vm.setServices(services_);
  // Text and online state are separate answers: 0x2204 has no text yet is online, and 0x2201 is
  // not zero yet is offline.
  struct Case {
    uint32_t status;
    std::optional<std::string> text;
    bool online;
  } cases[] = {{0, "<ky_label_status_offline>", false},
               {0x2201, "<ky_label_status_offline>", false},
               {0x1201, "<ky_label_status_offline>", false},
               {0x1100, "<ky_label_status_mobile>", true},
               {0x2100, "<ky_label_status_away>", true},
               {0x220A, "<ky_label_status_online>", true},
               {0x2204, std::nullopt, true}};
  for (const auto& c : cases) {
    vm.status = c.status;
    EXPECT_EQ(vm.userStatusString(), c.text) << c.status;
    EXPECT_EQ(vm.isOnline(), c.online) << c.status;
  }
  vm.userId = 8;
  // Blocking comes from the services, not from a field of the view model; isBuddy then decides
  // whether the blocked user also counts as blacklisted.
  blocked = {8};
  vm.isBuddy = true;
  EXPECT_TRUE(vm.isBlocked());
  EXPECT_FALSE(vm.isBlacklisted());
  vm.isBuddy = false;
  EXPECT_TRUE(vm.isBlacklisted());
  // The values combine as bits. 6 is deleted (2) plus blocked (4): the user can be added again but
  // not written to. 17 is normal (1) plus 16: neither is allowed, although 1 and 16 alone both
  // allow sending.
  struct Relation {
    int32_t status;
    bool deleted, addable, canSend;
  } relations[] = {{0, false, true, true},   {1, false, false, true},  {2, true, true, true},
                   {4, false, false, false}, {6, true, true, false},   {8, false, true, true},
                   {16, false, false, true}, {17, false, false, false}};
  for (const auto& r : relations) {
    vm.buddyStatus = r.status;
    EXPECT_EQ(vm.isDeleted(), r.deleted) << r.status;
    EXPECT_EQ(vm.canBeAddedAsABuddy(), r.addable) << r.status;
    EXPECT_EQ(vm.canSendMessage(), r.canSend) << r.status;
  }
}

// Search takes any part of the id, so "87" finds 987, while userVMsContainUserWithID wants the
// whole id and 98 does not match.
TEST_F(KWViewModelsTest, SearchMatchesNamesOrIdIgnoringCaseAndNeverTheEmptyText) {
  KWUserVM kit;
  kit.userId = 987;
  kit.nickname = "Kit";
  EXPECT_TRUE(kit.filterWithSearchString("kI"));
  EXPECT_TRUE(kit.filterWithSearchString("87"));
  EXPECT_FALSE(kit.filterWithSearchString("kitt"));
  EXPECT_FALSE(kit.filterWithSearchString(""));
  EXPECT_TRUE(KWUserVM::userVMsContainUserWithID({std::make_shared<KWUserVM>(kit)}, 987));
  EXPECT_FALSE(KWUserVM::userVMsContainUserWithID({std::make_shared<KWUserVM>(kit)}, 98));
}

TEST_F(KWViewModelsTest, DiscussionsShowMembersOwnerAndASafeDefaultName) {
  write([](ObjectContext& ctx) {
    auto d = MoxDiscussion::getOrCreateDiscussion(123456, ctx);
    d.setMemberArr({kUser, 2}, ctx);
    MoxDiscussion::getOrCreateDiscussion(7, ctx).setNameValue("Team");
  });
  KWDiscussionVM unnamed(MoxDiscussion::fetchDiscussion(123456, main()), services_);
  // Only the first placeholder has an argument, the id; the rest must stay as literal text and not
  // be read as further arguments.
  EXPECT_EQ(unnamed.displayName(), "Group 123456 %@ %s %n");
  EXPECT_TRUE(unnamed.isCurrentUserMember());
  EXPECT_FALSE(unnamed.isCurrentUserOwner());  // no owner row
  EXPECT_TRUE(unnamed.filterWithSearchString("345"));
  EXPECT_FALSE(unnamed.filterWithSearchString(""));
  // Changes the row behind a view model that is already filled; the checks below show which update
  // picks up which change.
  write([](ObjectContext& ctx) {
    auto d = MoxDiscussion::fetchDiscussion(123456, ctx);
    d.setOwner(kUser, ctx);
    d.addMemberArr({3}, ctx);
  });
  EXPECT_FALSE(unnamed.isUserMember(3));
  unnamed.updateDiscussionMembership();
  EXPECT_TRUE(unnamed.isUserMember(3));
  EXPECT_FALSE(unnamed.isCurrentUserOwner());  // the owner is read at the last full update
  unnamed.updateWithMoxDiscussion(MoxDiscussion::fetchDiscussion(123456, main()));
  EXPECT_TRUE(unnamed.isCurrentUserOwner());
  KWDiscussionVM team(MoxDiscussion::fetchDiscussion(7, main()), services_);
  EXPECT_EQ(team.displayName(), "Team");
  EXPECT_TRUE(team.filterWithSearchString("tEa"));
  EXPECT_FALSE(team.isCurrentUserMember());
}

// The count comes without asking the services, and an empty tag answers its user list without them
// too, so the counter moves only for the tag that has a user.
TEST_F(KWViewModelsTest, TagsCountUsersAndAskTheManagerOnlyWhenTheyHaveSome) {
  write([](ObjectContext& ctx) {
    auto tags = MoxTag::getOrCreateTagsWithInfoDict({{1, "Friends"}, {2, "Empty"}}, ctx);
    // The result is keyed by tag id, so this is "Friends".
    tags[1].addTaggedUser(MoxUser::getOrCreateUser(5, &ctx));
  });
  KWTagVM friends(MoxTag::fetchTag(1, main()));
  KWTagVM empty(MoxTag::fetchTag(2, main()));
  friends.setServices(services_);
  empty.setServices(services_);
  EXPECT_EQ(friends.taggedUserCount(), 1u);
  EXPECT_TRUE(empty.taggedUserVMArr().empty());
  EXPECT_EQ(taggedAsked, 0);
  EXPECT_EQ(friends.taggedUserVMArr().size(), 1u);
  EXPECT_EQ(taggedAsked, 1);
  // The tag was given the user above; here the same link is read from the user's side.
  auto tagsOf5 = userVM(5).taggedAs();
  ASSERT_EQ(tagsOf5.size(), 1u);
  EXPECT_EQ(tagsOf5[0]->name(), "Friends");
  // Equality follows the row: same class and same row id.
  EXPECT_TRUE(tagsOf5[0]->isEqual(friends));
  EXPECT_FALSE(tagsOf5[0]->isEqual(empty));
  KWUserVM user = userVM(5);
  // Another class is never equal, whatever the row ids; two view models filled from the same user
  // row are.
  EXPECT_FALSE(user.isEqual(friends));
  EXPECT_TRUE(user.isEqual(userVM(5)));
}

}  // namespace
}  // namespace tolvan
