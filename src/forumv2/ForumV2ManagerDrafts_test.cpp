#include <fstream>

#include <gtest/gtest.h>

#include "forumv2/ForumV2ManagerTestFixture.h"
#include "util/KWFileManager.h"

namespace tolvan {
namespace {

class ForumV2DraftsSyncTest : public testing::ForumV2ManagerTest {
 protected:
  std::vector<ForumV2Draft> drafts() { return value(manager_->loadDrafts(kForum)); }
  // A draft of user 7 on the server, changed `secondsAgo` before now.
  nlohmann::json serverDraft(uint64_t id, const std::string& title, int64_t secondsAgo) {
    int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(platform::clock().now().time_since_epoch()).count();
    return {{"draft_id", id},
            {"category", 0},
            {"title", title},
            {"content", "c"},
            {"attachments", nlohmann::json::array()},
            {"update_time", now - secondsAgo}};
  }
  static std::string titleOf(const ForumV2Draft& d) { return ForumV2DraftPayload(d).title; }
  int draftUpdates_ = 0;
  rx::Subscription watch_;
  void watchDrafts() {
    watch_ = manager_->didUpdateDrafts().observe({[this](const Ok&) { ++draftUpdates_; }});
  }
};

TEST_F(ForumV2DraftsSyncTest, SavedOnTheServerWithUploadedPicturesElseOnTheDevice) {
  watchDrafts();
  auto key = manager_->makeAdhocImageKey(picture());
  ForumV2ThreadPayload payload{
      "Mine", "{{0}}", ForumV2AttachmentList{ForumV2Attachment::media(ForumV2Media::adhocImage(key))}, 2};
  value(manager_->saveDraftToServer(kForum, payload));
  EXPECT_EQ(draftUpdates_, 1);
  auto onServer = api_->drafts(7, kForum);
  ASSERT_EQ(onServer.size(), 1u);
  EXPECT_EQ(onServer[0]["attachments"][0]["type"], "image");
  auto listed = drafts();
  ASSERT_EQ(listed.size(), 1u);
  ASSERT_TRUE(std::holds_alternative<ForumV2RemoteDraft>(listed[0]));
  EXPECT_EQ(ForumV2DraftForumID(listed[0]), kForum);

  // The server down: a local draft, pictures as given, newest first.
  advance(std::chrono::seconds(5));
  api_->setAnswer("POST", "/drafts", 503, nullptr);
  value(manager_->saveDraftToServer(kForum, {"Offline", "{{0}}", payload.attachments, 0}));
  EXPECT_EQ(draftUpdates_, 2);
  listed = drafts();
  ASSERT_EQ(listed.size(), 2u);
  ASSERT_TRUE(std::holds_alternative<ForumV2LocalDraft>(listed[0]));
  EXPECT_EQ(titleOf(listed[0]), "Offline");
  EXPECT_EQ(ForumV2DraftPayload(listed[0]).attachments[0].mediaValue()->type(), ForumV2MediaType::adhocImage);
  EXPECT_EQ(api_->drafts(7, kForum).size(), 1u);

  // The index is the user's file: a new manager of the session lists the same.
  signIn(7);
  EXPECT_EQ(drafts().size(), 2u);
  // A guest's draft stays on the device too.
  signIn(0);
  watchDrafts();
  value(manager_->saveDraftToServer(kForum, {"Guest", "", {}, 0}));
  EXPECT_EQ(draftUpdates_, 3);
  ASSERT_EQ(drafts().size(), 1u);
  EXPECT_TRUE(std::holds_alternative<ForumV2LocalDraft>(drafts()[0]));
}

TEST_F(ForumV2DraftsSyncTest, UpdateKeepsTheDeviceCopyWhenTheServerCannotTakeIt) {
  value(manager_->saveDraftToServer(kForum, {"v1", "", {}, 0}));
  uint64_t id = api_->drafts(7, kForum).at(0)["draft_id"];
  watchDrafts();
  value(manager_->updateRemoteDraft(kForum, id, {"v2", "", {}, 0}));
  EXPECT_EQ(api_->drafts(7, kForum).at(0)["title"], "v2");
  api_->setAnswer("PUT", "/drafts/" + std::to_string(id), 500, nullptr);
  value(manager_->updateRemoteDraft(kForum, id, {"v3", "", {}, 0}));
  EXPECT_EQ(api_->drafts(7, kForum).at(0)["title"], "v2");
  EXPECT_EQ(titleOf(drafts().at(0)), "v3");
  EXPECT_EQ(draftUpdates_, 2);
}

TEST_F(ForumV2DraftsSyncTest, SyncFetchesNewAndNewerDraftsForgetsGoneOnesKeepsLocalChanges) {
  // The device knows 100 (gone on the server), 101 (changed there later)
  // and 102 (changed on the device later).
  value(manager_->saveDraftToServer(kForum, {"gone", "", {}, 0}));
  value(manager_->saveDraftToServer(kForum, {"old", "", {}, 0}));
  value(manager_->saveDraftToServer(kForum, {"mine", "", {}, 0}));
  auto ids = api_->drafts(7, kForum);
  uint64_t gone = ids[0]["draft_id"], changed = ids[1]["draft_id"], mine = ids[2]["draft_id"];
  api_->setAnswer("PUT", "/drafts/" + std::to_string(mine), 503, nullptr, 1);
  advance(std::chrono::seconds(60));
  value(manager_->updateRemoteDraft(kForum, mine, {"mine, edited offline", "", {}, 0}));
  // Elsewhere: "gone" deleted, "old" edited, a new draft 500 made.
  advance(std::chrono::seconds(1));
  api_->putDraft(7, kForum, serverDraft(changed, "old, edited elsewhere", 0));
  api_->putDraft(7, kForum, serverDraft(500, "new elsewhere", 0));
  api_->setAnswer("GET", "/me/drafts/?draft_filter=1", 200,
                  {{"drafts",
                    {{{"draft_id", changed}, {"update_time", serverDraft(0, "", 0)["update_time"]}},
                     {{"draft_id", mine}, {"update_time", serverDraft(0, "", 120)["update_time"]}},
                     {{"draft_id", 500}, {"update_time", serverDraft(0, "", 0)["update_time"]}}}}},
                  1);
  const size_t before = forumRequests().size();
  value(manager_->syncDrafts(kForum));
  auto asked = forumRequests();
  ASSERT_EQ(asked.size(), before + 2);
  EXPECT_EQ(asked.back().queryParams()["draft_ids"], "500," + std::to_string(changed));  // in id order
  std::set<std::string> titles;
  for (const auto& d : drafts()) titles.insert(titleOf(d));
  EXPECT_EQ(titles,
            (std::set<std::string>{"old, edited elsewhere", "new elsewhere", "mine, edited offline"}));
  EXPECT_FALSE(manager_->draftIDStore().remotes.at(kForum).count(gone));
  // Its entry stays in the cache, unlisted.
  EXPECT_TRUE(manager_->peekJSONSync(ForumV2CacheKey::draftRemote(kForum, gone, false), true));
  // Nothing was uploaded by the sync.
  for (size_t i = before; i < asked.size(); ++i) EXPECT_EQ(asked[i].method, "GET");
}

TEST_F(ForumV2DraftsSyncTest, DraftsTheServerNoLongerHasAreDeletedButUnreadableOnesStay) {
  api_->putDraft(7, kForum, serverDraft(700, "unreadable", 0));
  // The server lists it, but its full answer cannot be read here.
  api_->setAnswer("GET", "/me/drafts/?draft_filter=2", 200, {{"drafts", {{{"draft_id", 700}, {"title", 5}}}}},
                  1);
  value(manager_->syncDrafts(kForum));
  EXPECT_EQ(api_->drafts(7, kForum).size(), 1u);
  EXPECT_TRUE(api_->draftDeleteReasons().empty());
  // The server lists it but has no such draft any more: deleted there and here.
  api_->setAnswer("GET", "/me/drafts/?draft_filter=2", 200, {{"drafts", nlohmann::json::array()}}, 1);
  value(manager_->syncDrafts(kForum));
  EXPECT_EQ(api_->draftDeleteReasons(), (std::vector<std::string>{"invalid_draft"}));
  EXPECT_TRUE(api_->drafts(7, kForum).empty());
  EXPECT_TRUE(drafts().empty());
  const auto& remotes = manager_->draftIDStore().remotes;
  EXPECT_TRUE(!remotes.count(kForum) || !remotes.at(kForum).count(700));
}

TEST_F(ForumV2DraftsSyncTest, DeletingAndPublishing) {
  value(manager_->saveDraftToServer(kForum, {"to publish", "", {}, 0}));
  value(manager_->saveDraftToServer(kForum, {"to delete", "", {}, 0}));
  api_->setAnswer("POST", "/drafts", 503, nullptr, 1);
  value(manager_->saveDraftToServer(kForum, {"local", "", {}, 0}));
  auto listed = drafts();
  ASSERT_EQ(listed.size(), 3u);
  auto find = [&](const std::string& title) {
    for (const auto& d : drafts())
      if (titleOf(d) == title) return d;
    ADD_FAILURE() << title;
    return listed[0];
  };
  watchDrafts();
  auto created = value(manager_->publishDraft(kForum, {"published", "", {}, 0}, find("to publish")));
  EXPECT_TRUE(api_->thread(kForum, created.threadID));
  EXPECT_EQ(draftUpdates_, 1);
  // A failed server deletion keeps the remote draft, drops the local one, and reports.
  auto remote = find("to delete");
  api_->setAnswer("DELETE", "/drafts/" + std::to_string(std::get<ForumV2RemoteDraft>(remote).draftID), 500,
                  nullptr, 1);
  failure(manager_->deleteDrafts(kForum, {remote, find("local")}));
  EXPECT_EQ(draftUpdates_, 1);
  ASSERT_EQ(drafts().size(), 1u);
  EXPECT_EQ(titleOf(drafts()[0]), "to delete");
  value(manager_->deleteDrafts(kForum, {remote}));
  EXPECT_EQ(draftUpdates_, 2);
  EXPECT_TRUE(drafts().empty());
  EXPECT_EQ(api_->draftDeleteReasons(),
            (std::vector<std::string>{"thread_created_from_draft", "user_deleted"}));
  value(manager_->deleteDrafts(kForum, {}));
  EXPECT_EQ(draftUpdates_, 2);
}

TEST_F(ForumV2DraftsSyncTest, AnUnreadableIndexFileStartsEmptyAndIsReplaced) {
  value(manager_->saveDraftToServer(kForum, {"before", "", {}, 0}));
  manager_.reset();
  runUntilIdle();
  const auto file = hub_->managerFile()->rootUserPath() / kForumV2DraftIDStoreFileName;
  // The old manager's index write may still wait on the file queue; a read
  // through the queue comes after it, so the damage below is not overwritten.
  ASSERT_TRUE(hub_->managerFile()->loadFromUserDisk(kForumV2DraftIDStoreFileName));
  { std::ofstream(file) << "{not json"; }
  signIn(7);
  EXPECT_TRUE(drafts().empty());
  value(manager_->saveDraftToServer(kForum, {"after", "", {}, 0}));
  signIn(7);
  ASSERT_EQ(drafts().size(), 1u);
  EXPECT_EQ(titleOf(drafts()[0]), "after");
}

}  // namespace
}  // namespace tolvan
