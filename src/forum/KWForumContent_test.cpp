/*
 * Checks how the forum's content models are read from JSON and whether they survive an archive
 * round trip. The tests map a recorded or inline reply through contentModel, compare fields, and
 * use the adaptor directly where mapping must fail. A recurring question is how far one bad value
 * reaches: in some models it costs an element or a field, in others the whole model.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "forum/KWForumArchiving.h"
#include "forum/KWForumProfile.h"
#include "forum/KWForumTag.h"
#include "forum/KWForumTestSupport.h"
#include "forum/KWForumThreadList.h"
#include "forum/KWForumTopic.h"
#include "forum/KWForumUser.h"
#include "ports/KWForumOpts.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {
namespace {

using nlohmann::json;

// A failed mapping is reported but does not stop the test, which goes on with a default model.
// Tests that expect a failure therefore call the adaptor themselves.
template <KWJSONModelType M>
M contentModel(const json& j) {
  auto m = KWJSONAdaptor::modelOfClass<M>(j);
  EXPECT_TRUE(m.ok()) << (m.ok() ? "" : m.error().describe());
  return m.ok() ? *m : M{};
}

TEST(KWForumThreadList, RecordedPageKeepsItsReadableThreads) {
  auto page = contentModel<KWForumThreadList>(forumTestData("thread_page.json"));
  ASSERT_TRUE(page.threads);
  // The thread with a non-numeric author is left out; the broken attachments
  // text only loses its attachments.
  ASSERT_EQ(page.threads->size(), 3u);
  // The dropped thread is counted, so a short page can be told from one that was sent short.
  EXPECT_EQ(page.droppedThreadCount, 1u);
  EXPECT_EQ((*page.threads)[1].threadID(), 9002u);
  EXPECT_EQ((*page.threads)[1].attachments()->front().type, "sticker");
  EXPECT_EQ((*page.threads)[2].threadID(), 9004u);
  EXPECT_FALSE((*page.threads)[2].attachments());
  EXPECT_EQ(page.nextStart, 40u);
  // This is a number of its own and not the size of the list, which holds 3 threads here.
  EXPECT_EQ(page.threadCount, 17u);
}

// A missing offset reads as 0, just like an offset of 0. For the threads the difference is kept:
// text in place of the list leaves them absent, while an empty array gives a list with nothing in
// it.
TEST(KWForumThreadList, LastPagesAndThreadsThatAreNoList) {
  EXPECT_EQ(contentModel<KWForumThreadList>(json{{"next_offset", 0}}).nextStart, 0u);
  EXPECT_EQ(contentModel<KWForumThreadList>(json::object()).nextStart, 0u);
  EXPECT_FALSE(contentModel<KWForumThreadList>(json{{"threads", "none"}}).threads);
  auto empty = contentModel<KWForumThreadList>(json{{"threads", json::array()}});
  ASSERT_TRUE(empty.threads);
  EXPECT_TRUE(empty.threads->empty());
}

TEST(KWForumThreadList, CompletedWithItsRequest) {
  // One thread names another forum and one names none; after the update both must carry the
  // request's forum 12.
  const json reply = {{"threads", {{{"thread_id", 1}, {"forum_id", 99}}, {{"thread_id", 2}}}},
                      {"next_offset", 40}};
  KWForumThreadListParams drafts;
  drafts.forumID = 12;
  drafts.start = 20;
  // With filter 1 the threads become drafts, though the reply says nothing about it. The request
  // by tag below sets no filter and leaves the flag alone.
  drafts.filter = 1;
  auto page = contentModel<KWForumThreadList>(reply);
  page.updateWithParams(drafts);
  EXPECT_EQ(page.forumID, 12u);
  EXPECT_EQ(page.start, 20u);
  for (const auto& t : *page.threads) {
    EXPECT_EQ(t.forumID(), 12u);
    EXPECT_TRUE(t.draft());
  }
  KWForumThreadListByTagParams byTag;
  byTag.forumID = 12;
  byTag.start = 40;
  // Mapped anew, because the first page was changed by its update.
  auto tagged = contentModel<KWForumThreadList>(reply);
  tagged.updateWithParams(byTag);
  EXPECT_EQ(tagged.start, 40u);
  for (const auto& t : *tagged.threads) {
    EXPECT_EQ(t.forumID(), 12u);
    EXPECT_FALSE(t.draft());  // as read
  }
}

TEST(KWForumThreadList, ArchiveRoundTrip) {
  auto page = contentModel<KWForumThreadList>(forumTestData("thread_page.json"));
  // Completed first, so that the comparison runs on a page that knows its forum.
  page.updateWithParams(KWForumThreadParamsView{12, 0, std::nullopt});
  auto data = kwForumArchivedData(page);
  ASSERT_TRUE(data.ok());
  auto back = kwForumUnarchive<KWForumThreadList>(*data);
  ASSERT_TRUE(back.ok()) << back.error().describe();
  EXPECT_EQ(*back, page);
}

TEST(KWForumContent, SpecialUsers) {
  // The repeated 7 collapses, as the ids are kept in a set: 7, 9, 7 becomes {7, 9}.
  auto special = contentModel<KWForumSpecialUser>(json{{"result", {{"special_users", {7, 9, 7}}}}});
  ASSERT_TRUE(special.specialUsers);
  EXPECT_EQ(*special.specialUsers, (std::set<uint64_t>{7, 9}));
  EXPECT_TRUE(special.isSpecialUser(9));
  EXPECT_FALSE(special.isSpecialUser(8));
  // No result at all leaves the set absent and still maps, whereas a negative id in the list fails
  // the model.
  EXPECT_FALSE(contentModel<KWForumSpecialUser>(json::object()).specialUsers);
  EXPECT_FALSE(
      KWJSONAdaptor::modelOfClass<KWForumSpecialUser>(json{{"result", {{"special_users", {-1}}}}}).ok());
  // The archived bytes are a temporary that lives until the end of this statement, long enough for
  // the span that reads them.
  auto back = kwForumUnarchive<KWForumSpecialUser>(*kwForumArchivedData(special));
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(*back, special);
}

TEST(KWForumContent, TopicAndItsComments) {
  auto wrapper = contentModel<KWForumHomepageTopic>(forumTestData("topic.json"));
  ASSERT_TRUE(wrapper.topic);
  EXPECT_EQ(wrapper.topic->linkURL, "https://forum.tolvan.test/topic/4");
  EXPECT_EQ(wrapper.topic->commentCount, 2u);
  ASSERT_EQ(wrapper.topic->commentArr.size(), 2u);
  EXPECT_EQ(wrapper.topic->commentArr[0].content, "first");
  EXPECT_FALSE(wrapper.topic->commentArr[1].content);  // only "extra_data.content" is read
  // A topic object without content counts as no topic.
  EXPECT_FALSE(contentModel<KWForumHomepageTopic>(json{{"topic", json::object()}}).topic);
  // A comment that cannot be mapped fails the card, and the card its wrapper.
  const json badComment = {{"comment_list", {{{"username", json::array()}}}}};
  EXPECT_FALSE(KWJSONAdaptor::modelOfClass<KWForumTopic>(badComment).ok());
  EXPECT_FALSE(KWJSONAdaptor::modelOfClass<KWForumHomepageTopic>(json{{"topic", badComment}}).ok());
  auto back = kwForumUnarchive<KWForumHomepageTopic>(*kwForumArchivedData(wrapper));
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(*back, wrapper);
}

TEST(KWForumContent, TagsStickiesAndUsers) {
  // The second tag has a number for its name, which becomes the text "12", and lacks a display id,
  // which is no error.
  auto tags =
      contentModel<KWForumTagList>(json{{"tags", {{{"name", "Heroes"}, {"display_id", 4}}, {{"name", 12}}}}});
  ASSERT_EQ(tags.tagArr.size(), 2u);
  EXPECT_EQ(tags.tagArr[0], (KWForumTag{"Heroes", 4}));
  EXPECT_EQ(tags.tagArr[1].name, "12");
  // Unlike a page of threads, a tag list is not shortened: one unreadable display id fails it.
  EXPECT_FALSE(KWJSONAdaptor::modelOfClass<KWForumTagList>(json{{"tags", {{{"display_id", "x"}}}}}).ok());
  // Set by hand before archiving, so the round trip has to bring the type back as well.
  tags.type = kKWForumTagTypeSearch;
  auto tagsBack = kwForumUnarchive<KWForumTagList>(*kwForumArchivedData(tags));
  ASSERT_TRUE(tagsBack.ok());
  EXPECT_EQ(*tagsBack, tags);

  // Spaces around the link are trimmed before it is read as a URL; text that is no URL fails the
  // sticky.
  auto sticky =
      contentModel<KWForumSticky>(json{{"link_url", " https://forum.tolvan.test/t/1 "}, {"title", "Rules"}});
  EXPECT_EQ(sticky.url, "https://forum.tolvan.test/t/1");
  EXPECT_FALSE(KWJSONAdaptor::modelOfClass<KWForumSticky>(json{{"link_url", "not a url"}}).ok());

  // The user id arrives as text and is read as the number 501.
  auto user = contentModel<KWForumUser>(json{
      {"uid", "501"}, {"name", "Ada"}, {"avatar", "https://a.test/1.png"}, {"active_timestamp", 1700000000}});
  EXPECT_EQ(user.uid, 501u);
  EXPECT_EQ(user.avatar, "https://a.test/1.png");
  ASSERT_TRUE(user.activeTimestamp);
  auto userBack = kwForumUnarchive<KWForumUser>(*kwForumArchivedData(user));
  ASSERT_TRUE(userBack.ok());
  EXPECT_EQ(*userBack, user);
}

TEST(KWForumOpts, FromScriptOptions) {
  auto opts = contentModel<KWForumOpts>(
      json{{"forumID", 12}, {"gameID", 3}, {"listItemBgColor", "#ffffff"}, {"nestLevel", 1}});
  EXPECT_EQ(opts.forumID, 12u);
  EXPECT_EQ(opts.gameID, 3u);
  EXPECT_EQ(opts.listItemBgColor, platform::Color::whiteColor());
  EXPECT_EQ(opts.nestLevel, 0u);  // not read from JSON
  // A colour may also be a number, of which only the lower 24 bits count: 0x1FF0000 loses its
  // leading 1 and equals 0xFF0000.
  EXPECT_EQ(contentModel<KWForumOpts>(json{{"listItemBgColor", 0x1FF0000}}).listItemBgColor,
            platform::Color::fromRGBHex(0xFF0000));
  // A value that is neither text nor number leaves the colour absent without failing the options.
  EXPECT_FALSE(contentModel<KWForumOpts>(json{{"listItemBgColor", json::array()}}).listItemBgColor);
  // The copies differ in nothing but the nest level, so equality has to take it into account.
  KWForumOpts subtab = opts;
  subtab.nestLevel = KWGamePortalNestLevelSubtab;
  EXPECT_NE(subtab, opts);
  EXPECT_EQ(KWForumOpts(), KWForumOpts());
}

TEST(KWForumProfile, RecordedProfile) {
  auto profile = contentModel<KWForumProfile>(forumTestData("profile.json"));
  ASSERT_TRUE(profile.userProfile);
  EXPECT_EQ(profile.userProfile->nickname, "Ada");
  ASSERT_EQ(profile.gameProfileArr.size(), 1u);
  const auto& game = profile.gameProfileArr[0];
  EXPECT_EQ(game.gameID, 3u);
  EXPECT_EQ(game.forumStats->posts, 12);
  EXPECT_EQ(game.forumStats->recomendedCount, 1);
  EXPECT_EQ(game.forumStats->favouritedCount, 5);
  EXPECT_EQ(game.gameStats->killCount, "1200");  // a number becomes its decimal text
  EXPECT_EQ(game.gameStats->matchCount, "412");
  EXPECT_DOUBLE_EQ(*game.gameStats->winRate, 0.56);
  EXPECT_EQ(contentModel<KWUserGameStats>(json{{"win_rate", ""}}).winRate, 0.0);
  // An empty user profile still maps, and missing game profiles give an empty list.
  EXPECT_TRUE(contentModel<KWForumProfile>(json{{"user_profile", json::object()}}).gameProfileArr.empty());
  // A nested value that cannot be mapped fails the whole profile.
  EXPECT_FALSE(KWJSONAdaptor::modelOfClass<KWForumProfile>(
                   json{{"game_profiles", {{{"forum_stats", {{"posts", "many"}}}}}}})
                   .ok());
}

}  // namespace
}  // namespace tolvan
