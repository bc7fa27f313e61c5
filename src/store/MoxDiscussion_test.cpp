/*
 * Exercises the discussion, member, tag, user and buddy list operations, and the row adapters over
 * them, through the store that the fixture provides. Changes are made in blocks handed to write(),
 * each working in the context it receives, and the results are mostly read back afterwards through
 * main(). The member tests share discussion 10, seeded with members 2 and 3 and owner 3, and check
 * its rows role by role. One test turns this round and calls the changing operations with main()
 * itself, expecting no change.
 */
#include "store/MoxDiscussion.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "store/MoxBuddyList.h"
#include "store/MoxDiscussionMember.h"
#include "store/MoxStoreRows.h"
#include "store/MoxStoreTestSupport.h"
#include "store/MoxTag.h"
#include "store/MoxUser.h"

namespace tolvan {
namespace {

using platform::store::ObjectContext;

class MoxSocialGraphTest : public testing::MoxStoreTest {
 protected:
  // Discussion 10 with members 2 and 3, 3 the owner.
  void seedDiscussion() {
    write([](ObjectContext& ctx) {
      auto d = MoxDiscussion::getOrCreateDiscussion(10, ctx);
      d.setMemberArr({2, 3}, ctx);
      d.setOwner(3, ctx);
    });
  }
  // Sorts the ids so that the comparisons with literal lists do not depend on the order in which
  // the rows come back.
  std::vector<uint64_t> members(uint16_t role) {
    auto ids = MoxDiscussionMember::memberIDArrForDiscussion(10, role, main());
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // Fetches again at each call, so an assertion after a write does not rest on a wrapper obtained
  // before it.
  MoxDiscussion discussion() { return MoxDiscussion::fetchDiscussion(10, main()); }
};

using V = std::vector<uint64_t>;

TEST_F(MoxSocialGraphTest, SetMemberArrReplacesTheMembersAndDropsARemovedOwner) {
  seedDiscussion();
  EXPECT_EQ(members(MoxDiscussionMember::kRoleAll), (V{2, 3}));
  EXPECT_EQ(members(MoxDiscussionMember::kRoleOwner), (V{3}));
  EXPECT_EQ(discussion().ownerIDContext(main()), 3u);
  // The new list repeats 1, keeps 2 and leaves out the owner 3. From {2, 3} this must give {1, 2}:
  // one row for 1 despite the repeat, and no row for 3. The owner role disappears with that row,
  // so the owner then reads as 0.
  write([](ObjectContext& ctx) { MoxDiscussion::fetchDiscussion(10, ctx).setMemberArr({1, 2, 1}, ctx); });
  EXPECT_EQ(members(MoxDiscussionMember::kRoleAll), (V{1, 2}));
  EXPECT_EQ(members(MoxDiscussionMember::kRoleMember), (V{1, 2}));
  EXPECT_EQ(discussion().ownerIDContext(main()), 0u);
  EXPECT_TRUE(MoxUser::fetchUser(1, main()));  // every member has a user row
}

TEST_F(MoxSocialGraphTest, SetOwnerLeavesExactlyOneOwner) {
  seedDiscussion();
  write([](ObjectContext& ctx) {
    auto d = MoxDiscussion::fetchDiscussion(10, ctx);
    // 4 becomes a member first, so setOwner meets an existing row and has to promote it. The
    // former owner 3 must stay in the discussion as a plain member, which gives {4} for owners and
    // {2, 3} for members.
    d.setMemberArr({2, 3, 4}, ctx);
    d.setOwner(4, ctx);
  });
  EXPECT_EQ(members(MoxDiscussionMember::kRoleOwner), (V{4}));
  EXPECT_EQ(members(MoxDiscussionMember::kRoleMember), (V{2, 3}));
  // User 5 has neither a user row nor a member row at this point. The setOwner call that follows
  // must create both, and 4 falls back to member, so all four ids remain.
  EXPECT_FALSE(MoxUser::fetchUser(5, main()));
  write([](ObjectContext& ctx) { MoxDiscussion::fetchDiscussion(10, ctx).setOwner(5, ctx); });
  EXPECT_EQ(members(MoxDiscussionMember::kRoleOwner), (V{5}));
  EXPECT_EQ(members(MoxDiscussionMember::kRoleAll), (V{2, 3, 4, 5}));
  EXPECT_TRUE(MoxUser::fetchUser(5, main()));
}

TEST_F(MoxSocialGraphTest, AddingMembersKeepsTheOwnerAndAddsOneRowPerUser) {
  seedDiscussion();
  // Only 6 is new here: 3 is the owner, 2 is already a member and 6 is listed twice. One row is
  // added, and 3 must not lose its role by being named among the members.
  write([](ObjectContext& ctx) { MoxDiscussion::fetchDiscussion(10, ctx).addMemberArr({3, 6, 6, 2}, ctx); });
  EXPECT_EQ(members(MoxDiscussionMember::kRoleOwner), (V{3}));
  EXPECT_EQ(members(MoxDiscussionMember::kRoleAll), (V{2, 3, 6}));
  // 99 is not a member; it must not keep 6 from being deleted.
  write([](ObjectContext& ctx) { MoxDiscussion::fetchDiscussion(10, ctx).deleteMembers({6, 99}, ctx); });
  EXPECT_EQ(members(MoxDiscussionMember::kRoleAll), (V{2, 3}));
  // A row without a role is found only with the filter for every role.
  write([](ObjectContext& ctx) {
    auto m = MoxDiscussionMember::insert(10, 7, 0, ctx);
    // insert takes a number for the role, so a row without one is made by emptying the value
    // afterwards.
    m.object()->setValue("role", platform::store::Value());
  });
  EXPECT_EQ(members(MoxDiscussionMember::kRoleMember), (V{2}));
  EXPECT_EQ(members(MoxDiscussionMember::kRoleAll), (V{2, 3, 7}));
}

TEST_F(MoxSocialGraphTest, DiscussionsAreFoundByNameOrIdOfTheUsersMemberships) {
  // Discussion 1 has a name and the user, 123456 has the user but is given no name, and 2 has a
  // matching name but is given no members. A search for "tea" must therefore skip 2, while 123456
  // can be found by its digits.
  write([](ObjectContext& ctx) {
    auto team = MoxDiscussion::getOrCreateDiscussion(1, ctx);
    team.setNameValue("Téam");
    team.setMemberArr({kUser}, ctx);
    auto numbered = MoxDiscussion::getOrCreateDiscussion(123456, ctx);
    numbered.setMemberArr({kUser}, ctx);
    MoxDiscussion::getOrCreateDiscussion(2, ctx).setNameValue("team of others");
  });
  auto found = [&](const std::string& text, uint64_t user = kUser) {
    V out;
    for (auto& d : MoxDiscussion::filteredDiscussionOfUser(user, text, main()))
      out.push_back(d.discussionID());
    std::sort(out.begin(), out.end());
    return out;
  };
  // Matches "Téam" although both case and accent differ.
  EXPECT_EQ(found("tEa"), (V{1}));
  EXPECT_EQ(found("345"), (V{123456}));
  EXPECT_EQ(found("%"), V{});  // a pattern character is text, not a wildcard
  EXPECT_EQ(found("tea", 55), V{});
  EXPECT_EQ(MoxDiscussion::currentUserDiscussionMembershipContext(kUser, main()).size(), 2u);
  onPrivate([](ObjectContext& ctx) {
    // 1 is stored and 9 is new and asked for twice. The result holds each once, in ascending id
    // order rather than in the order of the request.
    auto arr = MoxDiscussion::getOrCreateDiscussionArr({9, 1, 9}, ctx);
    // ASSERT leaves the lambda here on a wrong size, before arr[0] and arr[1] are read.
    ASSERT_EQ(arr.size(), 2u);
    EXPECT_EQ(arr[0].discussionID(), 1u);
    EXPECT_EQ(arr[1].discussionID(), 9u);
    ctx.rollback();
  });
}

TEST_F(MoxSocialGraphTest, TagsAreRenamedAndLinkUsers) {
  write([](ObjectContext& ctx) {
    auto tags = MoxTag::getOrCreateTagsWithInfoDict({{1, "Friends"}, {2, "Work"}}, ctx);
    // The result is keyed by tag id, not by position: user 7 is later found under tag 1 and nobody
    // under tag 2.
    tags[1].addTaggedUser(MoxUser::getOrCreateUser(7, &ctx));
  });
  write([](ObjectContext& ctx) {
    auto tags = MoxTag::getOrCreateTagsWithInfoDict({{1, "Fréunde"}, {3, "New"}}, ctx);
    // Tag 1 must be the stored object under a new name, not a fresh insert; otherwise its link to
    // user 7 would not survive the rename.
    EXPECT_FALSE(tags[1].object()->isInserted());
    // 3 was made just above in the same context, and 4 is new. The repeat of 3 adds nothing, so
    // two tags come back, and four are stored in the end: 1, 2, 3 and 4.
    EXPECT_EQ(MoxTag::getOrCreateTags({3, 3, 4}, ctx).size(), 2u);
  });
  EXPECT_EQ(MoxTag::fetchTag(1, main()).nameValue(), "Fréunde");
  EXPECT_EQ(MoxTag::currentUserTagsInContext(main()).size(), 4u);
  EXPECT_EQ(MoxTag::filteredTagWithSearchString("FREU", main()).size(), 1u);
  EXPECT_EQ(MoxTag::taggedUsersOfTag(1, main()).size(), 1u);
  EXPECT_TRUE(MoxTag::taggedUsersOfTag(2, main()).empty());
  auto tagsOf7 = MoxTag::userTaggedArr(7, main());
  ASSERT_EQ(tagsOf7.size(), 1u);
  EXPECT_EQ(tagsOf7[0].tagID(), 1u);
  EXPECT_EQ(MoxTag::fetchCurrentUserTagArr({2, 3, 99}, main()).size(), 2u);
}

TEST_F(MoxSocialGraphTest, TheBuddyListIsMadeOnceWithZeroVersions) {
  EXPECT_FALSE(MoxBuddyList::fetchCurrentUserBuddyListContext(main()));
  write([](ObjectContext& ctx) {
    auto list = MoxBuddyList::getOrCreateCurrentUserBuddyListContext(ctx);
    EXPECT_EQ(list.buddyListVersionValue(), 0);
    EXPECT_EQ(list.buddyAttributeVersionValue(), 0);
    EXPECT_EQ(list.buddyUserBasicVersionValue(), 0);
    list.addBuddy(MoxUser::getOrCreateUser(4, &ctx));
    // The list has not been read back from a later context yet, so the second call must find the
    // object that the first one inserted in this same context.
    EXPECT_EQ(MoxBuddyList::getOrCreateCurrentUserBuddyListContext(ctx).object(), list.object());
  });
  EXPECT_TRUE(MoxBuddyList::fetchCurrentUserBuddyListContext(main()));
  EXPECT_EQ(MoxBuddyList::buddiesInContext(main()).size(), 1u);
}

TEST_F(MoxSocialGraphTest, WriteOperationsOnTheReadingContextChangeNothing) {
  seedDiscussion();
  auto& reader = main();
  EXPECT_FALSE(MoxUser::getOrCreateUser(50, &reader));
  EXPECT_TRUE(MoxUser::getOrCreateUserArr({50, 2}, reader).size() == 1);  // the stored one only
  EXPECT_FALSE(MoxDiscussion::getOrCreateDiscussion(51, reader));
  EXPECT_TRUE(MoxTag::getOrCreateTags({52}, reader).empty());
  EXPECT_FALSE(MoxBuddyList::getOrCreateCurrentUserBuddyListContext(reader));
  auto d = discussion();
  // Each change names an id that the seed does not contain, or removes the stored member 2, so a
  // call that did take effect would show in the member list or the owner.
  d.setMemberArr({60}, reader);
  d.setOwner(61, reader);
  d.addMemberArr({62}, reader);
  d.deleteMembers({2}, reader);
  EXPECT_FALSE(reader.hasChanges());
  EXPECT_EQ(members(MoxDiscussionMember::kRoleAll), (V{2, 3}));
  EXPECT_EQ(d.ownerIDContext(reader), 3u);
}

TEST_F(MoxSocialGraphTest, TheProtocolConvertersWriteRowsThroughTheirInterfaces) {
  seedDiscussion();
  write([](ObjectContext& ctx) {
    MoxStoreDiscussionRow discussion(MoxDiscussion::fetchDiscussion(10, ctx), ctx);
    discussion.setName("Crew");
    discussion.setOwner(2);
    // 4000000000 is above the signed 32-bit maximum of 2147483647. The check below casts to
    // uint32_t, so a count held as -294967296 compares equal.
    discussion.setMaxMemberCount(4000000000u);
    MoxStoreUserRow user(MoxUser::getOrCreateUser(2, &ctx));
    user.setNickname("Kit");
    // An absent username must clear the column to null, which the check on the raw value tells
    // apart from an empty string.
    user.setUsername(std::nullopt);
    user.setStatus(0x220A);
    MoxStoreBuddyListRow(MoxBuddyList::getOrCreateCurrentUserBuddyListContext(ctx))
        .setBuddyAttributeVersion(3);
  });
  EXPECT_EQ(discussion().nameValue(), "Crew");
  EXPECT_EQ(discussion().ownerIDContext(main()), 2u);
  EXPECT_EQ(uint32_t(discussion().maxMemberCountValue()), 4000000000u);
  auto user = MoxUser::fetchUser(2, main());
  EXPECT_EQ(user.nicknameValue(), "Kit");
  EXPECT_TRUE(user.object()->value("username").isNull());
  EXPECT_EQ(MoxStoreUserRow(user).userIDValue(), 2);
  EXPECT_EQ(MoxBuddyList::fetchCurrentUserBuddyListContext(main()).buddyAttributeVersionValue(), 3);
}

}  // namespace
}  // namespace tolvan
