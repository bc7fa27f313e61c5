/*
 * Exercises the writing side of KWForumManager against the service that the fixture keeps in api_:
 * publishing, draft saves, picture and video uploads, and the clean-up of stored draft pictures.
 * The test class replaces some of the manager's hooks so that pictures stay in memory and video
 * uploads answer on command, then rebuilds the manager with them. A test typically builds a
 * thread, sends it through the manager, and compares what the service holds afterwards with what
 * the device's draft and picture stores still hold. Counters fed by the hooks and by the manager's
 * signals show how often an upload started or a change was announced.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "forum/KWForumManager.h"
#include "forum/KWForumManagerTestFixture.h"
#include "platform/ui/Image.h"
#include "sharing/model/KWVideoSharingResult.h"
#include "util/KWErrorUtility.h"

namespace tolvan::testing {
namespace {

using nlohmann::json;

// GoogleTest makes a new object of this class for each test, so the counters start from zero and
// an expectation on them is a total since SetUp.
class KWForumWritingTest : public KWForumManagerTest {
 protected:
  void SetUp() override {
    // The base has to run first: the rebuild uses its hooks and hub_ and replaces the manager it
    // works with.
    KWForumManagerTest::SetUp();
    rebuildWithImages();
  }
  void rebuildWithImages() {
    auto h = hooks();
    keepImagesInMemory(h);
    // The video-sharing upload as the sharing manager answers: a break hands
    // back what was sent; a continuation sends the rest.
    h.uploadTrimmedVideo = [this](const KWVideoTrimResult&, const std::string&) -> rx::Signal<std::string> {
      // Counted before the break is decided, so a broken upload counts as a start too.
      ++videoUploads_;
      if (breakVideoUpload_)
        return rx::Signal<std::string>::error(KWVideoSharingResult::errorByInsertSharingResult(
            KWVideoSharingResult(platform::Bytes{1, 2, 3}, std::string("https://up.test/rup/upload/9")),
            platform::Error("NSURLErrorDomain", -1005)));
      return rx::Signal<std::string>::just("https://videos.test/video/fresh.mp4");
    };
    // Records what it was given, so a test can tell a continued upload from a fresh one: this one
    // adds to continued_ and leaves videoUploads_ alone.
    h.continueVideoUpload = [this](const KWVideoSharingResult& partial,
                                   const std::string&) -> rx::Signal<std::string> {
      continued_.push_back(partial);
      return rx::Signal<std::string>::just("https://videos.test/video/resumed.mp4");
    };
    // The subscriptions below belong to this new manager, so they must be made after it; signals
    // of the one it replaces would not be counted.
    manager_ = KWManager::make<KWForumManager>(*hub_, h);
    creates_ = manager_->didCreateThread().subscribe([this](const rx::Unit&) { ++created_; });
    drafts_ = manager_->didUpdateDrafts().subscribe([this](const rx::Unit&) { ++draftUpdates_; });
  }
  // Each call gives a new picture object, so two calls stand for two different pictures even
  // though they look alike.
  static std::shared_ptr<platform::ui::Image> picture() {
    return platform::ui::Image::solid(platform::ui::Color::green(), {40, 30});
  }
  // The ID is always the local "L-1": two builders made here within one test address the same
  // device draft unless the test sets another ID.
  KWForumThreadBuilder localBuilder(std::vector<KWForumThreadAttachment> attachments) {
    KWForumThreadBuilder b(KWForumThreadObjectID::local(kForum, "L-1"));
    b.title = "A new thread";
    b.content = "body";
    b.attachments = std::move(attachments);
    return b;
  }
  // The attachments the service holds for a thread, as (type, address) pairs.
  static std::vector<std::pair<std::string, std::string>> stored(const json& thread) {
    std::vector<std::pair<std::string, std::string>> out;
    // The service keeps the attachments as a JSON text inside the thread's JSON, hence the second
    // parse.
    for (const auto& a : json::parse(thread["attachments"].get<std::string>())) {
      // The picture address wins over the link address. An entry with neither key gives an empty
      // address, so the tests check videos by their type.
      std::string address = a.value("image_url", a.value("link_url", std::string()));
      out.emplace_back(a.value("type", std::string()), address);
    }
    return out;
  }

  // Has a file address and an end time but no downloadVideoURL, which makes it a video that still
  // has to be sent.
  static KWVideoTrimResult trimmed() {
    KWVideoTrimResult video;
    video.videoURL = platform::URL::parse("file:///tmp/clip.mov");
    video.endTime = 12;
    return video;
  }

  bool breakVideoUpload_ = false;
  int videoUploads_ = 0;
  std::vector<KWVideoSharingResult> continued_;
  int created_ = 0;
  int draftUpdates_ = 0;
  rx::Subscription creates_;
  rx::Subscription drafts_;
};

TEST_F(KWForumWritingTest, PublishingADeviceDraftUploadsPicturesInPlaceAndMovesItsIdentity) {
  const std::string key = manager_->keyAfterSavingImageForDraft(picture());
  // rfind with start position 0 can match only at the front, so this is a test for the prefix.
  ASSERT_EQ(key.rfind("threadDrafts_", 0), 0u);
  // Four attachments, one per case: a link, a stored picture, a picture that already has an
  // address, and a key with nothing stored under it. Their order matters to the checks below.
  auto builder = localBuilder({KWForumThreadAttachment::linkWithURL("https://example.test/a"),
                               KWForumThreadAttachment::localImageWithKey(key),
                               KWForumThreadAttachment::imageWithURL("https://pics.test/kept.jpg"),
                               KWForumThreadAttachment::localImageWithKey("threadDrafts_gone")});
  ASSERT_TRUE(value(manager_->saveDraft(KWForumThread(builder), false)) == rx::Unit{});
  // Checked before sending, so that the count of 0 at the end proves the record was removed and
  // not merely absent all along.
  ASSERT_EQ(manager_->draftIDStore().records().count(builder.threadObjID), 1u);

  const KWForumThread thread = value(manager_->createOrUpdateThreadWithBuilder(builder, "key-u7"));
  ASSERT_NE(thread.threadID(), 0u);
  EXPECT_FALSE(thread.draft());
  auto onService = api_->thread(kForum, thread.threadID());
  ASSERT_TRUE(onService);
  // The uploaded picture stands where the local one stood; the vanished one is left out.
  auto list = stored(*onService);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].first, "link");
  EXPECT_EQ(list[1].first, "image");
  EXPECT_NE(list[1].second.find("/api/image/uploaded/1.jpg"), std::string::npos);
  EXPECT_EQ(list[2].second, "https://pics.test/kept.jpg");
  // One upload for three pictures: the one with an address is passed on as it is, and the missing
  // one has nothing to send.
  EXPECT_EQ(api_->uploads().size(), 1u);
  EXPECT_EQ(created_, 1);
  EXPECT_EQ(draftUpdates_, 2);  // the removal, then once after it
  EXPECT_EQ(manager_->draftIDStore().records().count(builder.threadObjID), 0u);
}

TEST_F(KWForumWritingTest, PublishingAServerDraftDeletesItThereAndAnUpdateCreatesNothing) {
  api_->putDraft(7, kForum, {{"thread_id", 77}, {"title", "old"}, {"update_time", 1}, {"attachments", "[]"}});
  // The same forum and number as the draft put on the service above, with the draft flag set, so
  // publishing has a server copy to delete.
  KWForumThreadBuilder draft(KWForumThreadObjectID(kForum, 77, true));
  draft.title = "Published now";
  draft.content = "text";
  const KWForumThread thread = value(manager_->createOrUpdateThreadWithBuilder(draft, "key-u7"));
  EXPECT_TRUE(api_->drafts(7, kForum).empty());
  EXPECT_TRUE(api_->thread(kForum, thread.threadID()));
  EXPECT_EQ(created_, 1);
  EXPECT_EQ(draftUpdates_, 2);

  // Built from the published thread's own ID, which turns the same manager call into an update.
  KWForumThreadBuilder edit(thread.threadObjectID());
  edit.title = "Edited title";
  edit.content = "new body";
  const KWForumThread updated = value(manager_->createOrUpdateThreadWithBuilder(edit, "key-u7"));
  EXPECT_EQ(updated.threadID(), thread.threadID());
  EXPECT_EQ((*api_->thread(kForum, thread.threadID()))["title"], "Edited title");
  // Still 1 from the publishing above: the update announced no new thread.
  EXPECT_EQ(created_, 1);
}

TEST_F(KWForumWritingTest, DraftSavesMoveADeviceDraftToTheServiceAndRefuseAPublishedThread) {
  auto builder = localBuilder({});
  const KWForumThread saved = value(manager_->createOrUpdateThreadDraftWithBuilder(builder, "key-u7"));
  ASSERT_TRUE(saved.draft());
  ASSERT_NE(saved.threadID(), 0u);
  EXPECT_EQ(api_->drafts(7, kForum).size(), 1u);
  // The record moves from the local ID to the one the service gave; both lines are needed to show
  // that it was neither lost nor doubled.
  EXPECT_EQ(manager_->draftIDStore().records().count(builder.threadObjID), 0u);
  EXPECT_EQ(manager_->draftIDStore().records().count(saved.threadObjectID()), 1u);
  // The first save of a draft on the service is announced through didCreateThread as well, not
  // just a publishing.
  EXPECT_EQ(created_, 1);

  // Saved again: an update of the server draft, no new thread.
  KWForumThreadBuilder again(saved.threadObjectID());
  again.title = "Second words";
  value(manager_->createOrUpdateThreadDraftWithBuilder(again, "key-u7"));
  // The text changed in place; with a second draft on the service, front() alone would not show
  // it, so the thread count above and created_ below belong to the proof.
  EXPECT_EQ(api_->drafts(7, kForum).front()["title"], "Second words");
  EXPECT_EQ(created_, 1);

  // Number 5 without the draft flag stands for a published thread, which a draft save answers with
  // the wrong-parameter error.
  const auto error = failure(manager_->createOrUpdateThreadDraftWithBuilder(
      KWForumThreadBuilder(KWForumThreadObjectID(kForum, 5, false)), "key-u7"));
  EXPECT_EQ(error.code(), KWErrorUtility::wrongParamError().code());
}

TEST_F(KWForumWritingTest, AFailedUploadFailsThePublishingAndKeepsTheDraft) {
  const std::string key = manager_->keyAfterSavingImageForDraft(picture());
  auto builder = localBuilder({KWForumThreadAttachment::localImageWithKey(key)});
  value(manager_->saveDraft(KWForumThread(builder), false));
  // The 503 is spent on the first send: the repeat at the end of the test uploads the same picture
  // and succeeds.
  api_->setAnswer("POST", "/api/image/upload/", 503, json::object(), 1);
  failure(manager_->createOrUpdateThreadWithBuilder(builder, "key-u7"));
  EXPECT_EQ(api_->threadCount(kForum), 0u);
  EXPECT_EQ(created_, 0);
  // Zero also shows that saveDraft called with false announces nothing, and that the failed
  // publishing did not touch the drafts.
  EXPECT_EQ(draftUpdates_, 0);
  EXPECT_EQ(manager_->draftIDStore().records().count(builder.threadObjID), 1u);
  // Sent again, it goes through.
  EXPECT_NE(value(manager_->createOrUpdateThreadWithBuilder(builder, "key-u7")).threadID(), 0u);
}

TEST_F(KWForumWritingTest, ABrokenVideoUploadIsKeptWithTheDraftAndContinuedOnTheNextSend) {
  auto builder = localBuilder({KWForumThreadAttachment::linkWithURL("https://example.test/a"),
                               KWForumThreadAttachment::videoWithTrimResult(trimmed())});
  breakVideoUpload_ = true;
  const auto error = failure(manager_->createOrUpdateThreadWithBuilder(builder, "key-u7"));
  // The partial result has to survive the trip through the manager inside the error, because the
  // editor reads it from there to continue later.
  ASSERT_TRUE(KWVideoSharingResult::sharingResultFromError(error)) << "the caller gets what was sent";
  EXPECT_EQ(api_->threadCount(kForum), 0u);
  EXPECT_EQ(created_, 0);
  EXPECT_EQ(draftUpdates_, 0);
  // The device draft holds the partial upload where the video stood.
  auto kept = value(manager_->draftForDraftID(builder.threadObjID));
  // This draft was never saved by the test; the failed publishing itself stored it, with both
  // attachments in their places.
  ASSERT_TRUE(kept && kept->attachments() && kept->attachments()->size() == 2);
  const auto& video = (*kept->attachments())[1];
  EXPECT_EQ(video.type, "local_video");
  ASSERT_TRUE(video.sharingResult);
  EXPECT_EQ(video.sharingResult->uploadURL, "https://up.test/rup/upload/9");
  EXPECT_EQ(video.sharingResult->exportedVideo, (platform::Bytes{1, 2, 3}));

  // Sent again from the kept draft: the upload continues, nothing starts over.
  KWForumThreadBuilder again(*kept);
  // breakVideoUpload_ is still true here, so a fresh upload would fail again. The send can succeed
  // only by way of continueVideoUpload.
  const KWForumThread thread = value(manager_->createOrUpdateThreadWithBuilder(again, "key-u7"));
  // The 1 is the broken start from the first send.
  EXPECT_EQ(videoUploads_, 1);
  ASSERT_EQ(continued_.size(), 1u);
  EXPECT_EQ(continued_[0].uploadURL, "https://up.test/rup/upload/9");
  auto list = stored(*api_->thread(kForum, thread.threadID()));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].first, "link");
  EXPECT_EQ(list[1].first, "video");
}

TEST_F(KWForumWritingTest, AVideoWithNothingToSendIsLeftOutAndAnUploadedOneIsNotSentAgain) {
  KWForumThreadAttachment empty;
  empty.type = "local_video";  // no trim result, no partial upload
  KWVideoTrimResult uploaded = trimmed();
  uploaded.downloadVideoURL = platform::URL::parse("https://videos.test/video/done.mp4");
  KWForumThreadAttachment done = KWForumThreadAttachment::videoWithTrimResult(uploaded);
  // Set back to the local type so that the finished address, not the type, has to be what prevents
  // another upload.
  done.type = "local_video";
  auto builder = localBuilder({empty, done});
  const KWForumThread thread = value(manager_->createOrUpdateThreadWithBuilder(builder, "key-u7"));
  EXPECT_EQ(videoUploads_, 0);
  EXPECT_TRUE(continued_.empty());
  auto list = stored(*api_->thread(kForum, thread.threadID()));
  // Two went in and one is stored: the empty video is dropped without failing the thread.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].first, "video");
}

TEST_F(KWForumWritingTest, DraftPicturesGoWhenNoDraftHoldsThemAnyMore) {
  const std::string first = manager_->keyAfterSavingImageForDraft(picture());
  const std::string second = manager_->keyAfterSavingImageForDraft(picture());
  kept_["avatar_7"] = picture();  // not a draft picture: never touched
  // The third key lacks the draft prefix. The draft refers to it like the others, yet the clean-up
  // must leave its picture alone.
  auto builder = localBuilder({KWForumThreadAttachment::localImageWithKey(first),
                               KWForumThreadAttachment::localImageWithKey(second),
                               KWForumThreadAttachment::localImageWithKey("avatar_7")});
  value(manager_->saveDraft(KWForumThread(builder), false));
  // Saved again without the first picture: only that one goes.
  builder.attachments = std::vector{KWForumThreadAttachment::localImageWithKey(second)};
  value(manager_->saveDraft(KWForumThread(builder), false));
  // Of the two old keys, the saved draft still names the second, so just the first has lost its
  // last holder.
  EXPECT_FALSE(kept_.count(first));
  EXPECT_TRUE(kept_.count(second));
  // Removed: its pictures go with it.
  manager_->removeDraft(builder.threadObjID, true, false);
  // The draft was the last holder of the second picture, so removing the draft removes it too.
  EXPECT_FALSE(kept_.count(second));
  EXPECT_TRUE(kept_.count("avatar_7"));

  // Published (pictures the editor kept under keys of its own among them)
  // and saved on the service: the uploaded pictures' copies go.
  for (bool publish : {true, false}) {
    const std::string stored = manager_->keyAfterSavingImageForDraft(picture());
    const std::string fresh = manager_->keyAfterSavingImageForDraft(picture());
    auto draft = localBuilder({KWForumThreadAttachment::localImageWithKey(stored)});
    draft.threadObjID = KWForumThreadObjectID::local(kForum, publish ? "L-pub" : "L-save");
    value(manager_->saveDraft(KWForumThread(draft), false));
    // The stored draft still names one picture while the builder being sent names another. Both
    // copies have to go, so the clean-up must cover the old draft's keys and the sent ones.
    draft.attachments = std::vector{KWForumThreadAttachment::localImageWithKey(fresh)};
    if (publish)
      value(manager_->createOrUpdateThreadWithBuilder(draft, "key-u7"));
    else
      value(manager_->createOrUpdateThreadDraftWithBuilder(draft, "key-u7"));
    // The streamed flag tells which of the two passes failed.
    EXPECT_FALSE(kept_.count(stored)) << publish;
    EXPECT_FALSE(kept_.count(fresh)) << publish;
  }
  // A failed publishing keeps them: the device draft still needs them.
  const std::string key = manager_->keyAfterSavingImageForDraft(picture());
  auto failing = localBuilder({KWForumThreadAttachment::localImageWithKey(key)});
  value(manager_->saveDraft(KWForumThread(failing), false));
  // The picture upload succeeds here and the thread request after it fails, so an uploaded picture
  // alone is no reason to drop its copy.
  api_->setAnswer("POST", "/threads", 503, json::object(), 1);
  failure(manager_->createOrUpdateThreadWithBuilder(failing, "key-u7"));
  EXPECT_TRUE(kept_.count(key));
}

TEST_F(KWForumWritingTest, ImageRatiosAndDraftImageKeys) {
  struct Case {
    platform::ui::Size size;
    double ratio;
  };
  // The ratio is held between 25/18 (about 1.39) and 25/12 (about 2.08). 400x100 is 4 and comes
  // down to 25/12, 100x400 is 0.25 and goes up to 25/18, and 300x200 stays 1.5. An empty size
  // gives the wide end instead of dividing by zero.
  for (const Case& c : {Case{{0, 0}, 25.0 / 12}, Case{{400, 100}, 25.0 / 12}, Case{{100, 400}, 25.0 / 18},
                        Case{{300, 200}, 1.5}})
    EXPECT_DOUBLE_EQ(KWForumManager::widthToHeightRatioForImageSize(c.size), c.ratio)
        << c.size.width << "x" << c.size.height;
  EXPECT_DOUBLE_EQ(KWForumManager::widthToHeightRatioForImages({}), 25.0 / 12);

  kept_["other_key"] = picture();
  // A picture is stored under this key, but without the draft prefix the lookup answers null.
  EXPECT_EQ(manager_->savedDraftImageForKey("other_key"), nullptr);
  const std::string key = manager_->keyAfterSavingImageForDraft(picture());
  EXPECT_NE(manager_->savedDraftImageForKey(key), nullptr);
  auto item = value(manager_->imageOrAssetFromAttachment(KWForumThreadAttachment::localImageWithKey(key)));
  EXPECT_NE(item.image(), nullptr);
  // Both ways of having no picture fail the signal instead of giving an empty item: a key with
  // nothing stored, and an attachment that is not a picture.
  failure(manager_->imageOrAssetFromAttachment(KWForumThreadAttachment::localImageWithKey("threadDrafts_x")));
  failure(manager_->imageOrAssetFromAttachment(KWForumThreadAttachment::linkWithURL("https://a.test")));
}

}  // namespace
}  // namespace tolvan::testing
