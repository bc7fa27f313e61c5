// The emoticon manager against the devserver's CDNs: the archive's first
// launch, images from resources, the downloaded folder and the CDN in that
// order, a CDN picture whose md5 differs refused, one download per md5, the
// archive queries, the chat and live-chat emoji lists and the emoticon URLs.
#include "input/KWEmoticonManager.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "hub/KWManagerErrors.h"
#include "input/KWEmoticonTestFixture.h"
#include "input/KWMediaFile.h"
#include "input/KWMediaStore.h"
#include "net/KWServerConfigObj.h"
#include "platform/ui/Image.h"
#include "rx/SignalTesting.h"
#include "ui/screens/KWRichTextElement.h"
#include "util/KWFileManager.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

using testing::kCoolMd5;
using testing::kLaughMd5;
using testing::kSleepyMd5;
using testing::kSmileMd5;
using testing::kSurpriseMd5;
namespace fs = std::filesystem;

class KWEmoticonManagerTest : public testing::KWEmoticonTest {
 protected:
  fs::path root() const { return hub_->managerFile()->rootPath(); }
  fs::path downloaded(const std::string& relative) const {
    return root() / KWEmoticonManager::kDownloadedFolder / relative;
  }
  // Asks the file manager for a file between an action that writes and a direct look at the disk.
  // The content doesn't matter, and the result is dropped.
  void flushFiles() { hub_->managerFile()->loadFromRoot("flush-marker"); }
};

TEST(KWEmoticonManagerCacheTest, DecodedPicturesCostAtMostTenMillionBytes) {
  EXPECT_EQ(KWEmoticonManager::kImageCacheCostLimit, 10'240'000u);
}

TEST_F(KWEmoticonManagerTest, FirstLaunchStoresTheShippedArchiveAndAnswersItsQueries) {
  // The archive is loaded on demand: the fixture's manager has written nothing yet, and the first
  // query below creates the file.
  EXPECT_FALSE(fs::exists(root() / KWEmoticonManager::kArchiveName));
  const auto& stores = emoticons_->nameToMediaStoreMap();
  ASSERT_EQ(stores.count("emoticon_system_category"), 1u);
  flushFiles();
  EXPECT_TRUE(fs::exists(root() / KWEmoticonManager::kArchiveName));

  // Either of two types passes for this md5, whereas the next check pins the cool emoticon to type
  // 1.
  EXPECT_EQ(emoticons_->typeForMd5(kSmileMd5) == 1 || emoticons_->typeForMd5(kSmileMd5) == 3, true);
  EXPECT_EQ(emoticons_->typeForMd5(kCoolMd5), 1);
  EXPECT_EQ(emoticons_->typeForMd5("unknown"), 0);
  EXPECT_EQ(emoticons_->typeForPackage("ios_emoji_category"), 3);
  EXPECT_EQ(emoticons_->pathForMd5(kCoolMd5), "system/cool.png");
  // An unknown md5 yields the bare resource folder instead of an empty string, so callers can't
  // use emptiness to detect a missing record.
  EXPECT_EQ(emoticons_->pathForMd5("unknown"), "resdata/emotion/");
  EXPECT_EQ(emoticons_->titleForEmoticonMd5(kCoolMd5), "[cool]");
  EXPECT_EQ(emoticons_->titleForEmoticonMd5("unknown"), "emoji");
  EXPECT_EQ(emoticons_->emoticonMd5FromTitle("[cool]"), kCoolMd5);
  // The default title is what emoticons without a title of their own report, so it must not lead
  // back to any single md5.
  EXPECT_FALSE(emoticons_->emoticonMd5FromTitle("emoji"));
  EXPECT_EQ(emoticons_->unicodeForMd5(kLaughMd5), "\xF0\x9F\x98\x80");
  // The byte sequence here differs from the one above in its last byte, yet both belong to the
  // laugh emoticon. Several sequences can share one md5, while unicodeForMd5 answers with just
  // one.
  EXPECT_EQ(emoticons_->md5ForUnicode("\xF0\x9F\x98\x83"), kLaughMd5);

  // The downloaded store is made once, and saved with it.
  auto store = emoticons_->newContentMediaStore();
  EXPECT_EQ(store->type(), KWMediaStore::Downloaded);
  EXPECT_EQ(emoticons_->newContentMediaStore(), store);
  // Checks how a path is normalized: the backslash becomes "/" and the file name is lower-cased,
  // so "emoj\new/Pic.png" is stored as "emoj/new/pic.png".
  emoticons_->addMediaFileWithPath("emoj\\new/Pic.png", "n1");
  // A path that climbs out of the folder must leave no record behind, which the lookup of "n2"
  // below confirms.
  emoticons_->addMediaFileWithPath("../../etc/passwd.png", "n2");
  auto added = emoticons_->retrieveMediaFileWithMd5("n1");
  ASSERT_TRUE(added);
  EXPECT_EQ(added->relativePath(), "emoj/new/pic.png");
  EXPECT_TRUE(added->inDocuments);
  EXPECT_EQ(added->title, "emoji");
  EXPECT_FALSE(emoticons_->retrieveMediaFileWithMd5("n2"));

  // A later manager reads the stored archive, with the change.
  flushFiles();
  // The second manager has no stores in memory, so finding "n1" proves that the addition reached
  // the saved archive.
  auto again = makeManager();
  EXPECT_TRUE(again->retrieveMediaFileWithMd5("n1"));
}

TEST_F(KWEmoticonManagerTest, ImagesComeFromResourcesThenTheDownloadedFolderThenTheCDN) {
  // Shipped: at once, then from memory.
  auto smile = emoticons_->existingEmoticonForMd5(kSmileMd5, "system/smile.png");
  ASSERT_TRUE(smile);
  // Compares pointers, not pixels: the same object can only come back from the memory cache, as a
  // second read would decode a new image.
  EXPECT_EQ(emoticons_->existingEmoticonForMd5(kSmileMd5, "system/smile.png"), smile);

  // Missing from the resources: the synchronous form moves the record to the
  // downloaded store under the server path and answers none.
  EXPECT_FALSE(emoticons_->existingEmoticonForMd5(kCoolMd5, "system\\cool.png"));
  EXPECT_EQ(emoticons_->typeForMd5(kCoolMd5), KWMediaStore::Downloaded);
  // The move must take the record out of each shipped store; a leftover would let a package lookup
  // find the old entry.
  for (const auto& [name, store] : emoticons_->nameToMediaStoreMap()) {
    if (name != KWEmoticonManager::kDownloadedStoreName) {
      EXPECT_FALSE(store->mediaFileForMd5(kCoolMd5)) << name;
    }
  }

  // The signal form fetches it from the content CDN and keeps the file.
  auto fetched = rx::testing::wait(emoticons_->updatedEmoticonForMd5(kCoolMd5, "system/cool.png"));
  ASSERT_EQ(fetched.values.size(), 1u);
  ASSERT_TRUE(fetched.values[0]);
  // Exactly one request shows that the synchronous call above didn't touch the CDN and that the
  // signal form fetched the file once.
  EXPECT_EQ(emoticonFiles_->requestCount("/zub/resource/emoji/system/cool.png"), 1u);
  flushFiles();
  EXPECT_TRUE(fs::exists(downloaded("system/cool.png")));

  // A new manager finds it in the downloaded folder without the CDN.
  flushFiles();
  // A fresh manager starts with an empty image cache, so its first answer has to come from the
  // downloaded folder.
  auto again = makeManager();
  EXPECT_TRUE(again->existingEmoticonForMd5(kCoolMd5, "system/cool.png"));
  // The line above already put the picture into this manager's memory cache, so the signal answers
  // from there. The request count stays at 1 from the first manager's download.
  auto fromDisk = rx::testing::wait(again->updatedEmoticonForMd5(kCoolMd5, "system/cool.png"));
  EXPECT_EQ(fromDisk.values.size(), 1u);
  EXPECT_EQ(emoticonFiles_->requestCount("/zub/resource/emoji/system/cool.png"), 1u);
}

TEST_F(KWEmoticonManagerTest, ACDNPictureWhoseMd5DiffersIsRefusedAndNotKept) {
  KWLogCapture log;
  auto result = rx::testing::wait(emoticons_->updatedEmoticonForMd5(kSleepyMd5, "system/sleepy.png"));
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->code(), kKWManagerNilResultErrorCode);
  // The file was really requested and delivered, so the error comes from the md5 comparison and
  // not from a missing file.
  EXPECT_EQ(emoticonFiles_->requestCount("/zub/resource/emoji/system/sleepy.png"), 1u);
  EXPECT_TRUE(log.contains("md5"));
  flushFiles();
  // A refused picture must leave no trace on disk or in memory, or a later call would show it
  // without checking the md5 again.
  EXPECT_FALSE(fs::exists(downloaded("system/sleepy.png")));
  EXPECT_FALSE(emoticons_->cachedEmoticon(kSleepyMd5));

  // Missing on the CDN, and unknown: the nil-result error too.
  auto missing = rx::testing::wait(emoticons_->updatedEmoticonForMd5(kSurpriseMd5, "system/surprise.png"));
  ASSERT_TRUE(missing.error);
  EXPECT_EQ(missing.error->code(), kKWManagerNilResultErrorCode);
  // This md5 has no record at all, so the error arises before any download is set up. The
  // synchronous form reports the same case as null.
  auto unknown = rx::testing::wait(emoticons_->updatedEmoticonForMd5("unknown", "x/y.png"));
  ASSERT_TRUE(unknown.error);
  EXPECT_EQ(emoticons_->existingEmoticonForMd5("unknown", "x/y.png"), nullptr);
}

TEST_F(KWEmoticonManagerTest, TwoRequestsForOneMissingMd5ShareOneDownload) {
  rx::testing::Recorder<KWEmoticonManager::ImagePtr> a(
      emoticons_->updatedEmoticonForMd5(kCoolMd5, "system/cool.png"));
  // The second request takes another route to the same download. The first has already moved the
  // record, so this one finds it marked as downloaded but with no file on disk, and joins through
  // the key built from the md5.
  rx::testing::Recorder<KWEmoticonManager::ImagePtr> b(
      emoticons_->updatedEmoticonForMd5(kCoolMd5, "system/cool.png"));
  // Both recorders must finish before the counts are read; each gets its own value although only
  // one request reaches the server.
  ASSERT_TRUE(runUntil([&] { return a->terminated() && b->terminated(); }));
  EXPECT_EQ(a->values.size(), 1u);
  EXPECT_EQ(b->values.size(), 1u);
  EXPECT_EQ(emoticonFiles_->requestCount("/zub/resource/emoji/system/cool.png"), 1u);
}

TEST_F(KWEmoticonManagerTest, ChatURLsFollowTheServerRegionsCDN) {
  EXPECT_EQ(emoticons_->chatURLForEmoticonPath("emoj\\smile.png")->absoluteString(),
            "http://cdn.devserver.test/mox/resource/emoji/emoj/smile.png");
  // Adds a CDN for one region only. The next check shows that this entry has no effect until the
  // hub's server region is "VN".
  login_->serverConfig()->updateWithDictionary({{"downloadCDN", {{"VN", "https://cdn-vn.devserver.test/"}}}});
  // No server region stored yet: the default CDN.
  EXPECT_EQ(emoticons_->CDNPathForCurrentRegionAndEnv(), "http://cdn.devserver.test/");
  // The region is read on each call, so the next URL uses the new base without the manager being
  // told of the change.
  hub_->reloadRegionForServerRegion("VN");
  EXPECT_EQ(emoticons_->chatURLForEmoticonPath("emoj/a.png")->absoluteString(),
            "https://cdn-vn.devserver.test/mox/resource/emoji/emoj/a.png");
}

TEST_F(KWEmoticonManagerTest, TheChatListFollowsTheShippedFileAndIsPrefetchedOnceTheScriptsLoad) {
  rx::testing::Recorder<rx::Unit> updates(emoticons_->didUpdateEmoticon());
  // No region list is cached yet, so the live-chat list is empty rather than filled with the
  // shipped chat emojis.
  EXPECT_TRUE(emoticons_->tvChatEmoticonArr().empty());
  emoticons_->streamDidLoadAllManagers();
  const auto& list = emoticons_->chatEmoticonArr();
  ASSERT_EQ(list.size(), 40u);  // the entry without a path is skipped
  EXPECT_EQ(list[0]->path, "emoj/smile.png");
  EXPECT_EQ(list[1]->path, "emoj/smile_2.png");
  EXPECT_EQ(list[2]->path, "emoj/laugh.png");
  EXPECT_EQ(list[3]->path, "emoj/laugh_2.png");
  EXPECT_EQ(list[0]->imageURL->absoluteString(),
            "http://cdn.devserver.test/mox/resource/emoji/emoj/smile.png");
  EXPECT_EQ(list[0]->imageInfo.md5, kSmileMd5);
  EXPECT_EQ(list[0]->imageInfo.url, "emoj/smile.png");
  // The one update comes from building the chat list; no live list has arrived.
  EXPECT_EQ(updates->values.size(), 1u);
  // Building the list only prepares the URLs. They reach the prefetcher when the script runtime
  // reports that it has loaded, and then all 40 at once.
  EXPECT_TRUE(prefetched_->empty());
  rnLoaded_.sendNext(rx::Unit{});
  EXPECT_EQ(prefetched_->size(), 40u);
  // Built once per process.
  emoticons_->streamDidLoadAllManagers();
  // A second build would append to the same list and give 80 entries.
  EXPECT_EQ(emoticons_->chatEmoticonArr().size(), 40u);
}

TEST_F(KWEmoticonManagerTest, TheLiveChatListFollowsTheRegionListsRegionEmojisFirst) {
  // A shared pointer to the list pointer lets the test change what the cached-list service answers
  // after the services are installed.
  auto cached = std::make_shared<std::shared_ptr<const KWLiveChatEmojiList>>();
  rx::Subject<KWEmoticonManager::RegionEmojis> lists;
  KWEmoticonManager::Services services;
  // Each request yields one list and then completes. A list sent after a region change therefore
  // arrives only if the manager has asked again.
  services.tvEmojisByRegion = [lists] { return lists.signal().take(1); };
  services.cachedTVEmojisByRegion = [cached] { return *cached; };
  // Only two services are set here; the others keep the fixture's versions, so prefetched URLs are
  // still recorded.
  emoticons_->setServices(services);
  EXPECT_TRUE(emoticons_->tvChatEmoticonArr().empty());
  EXPECT_EQ(emoticons_->tvChatURLPathForLocalEmoticonPath("a\\b")->absoluteString(),
            "https://cdn.devserver.test/mox/resource/emoji/emoj/a/b.png");

  rx::testing::Recorder<rx::Unit> updates(emoticons_->didUpdateEmoticon());
  emoticons_->streamDidLoadAllManagers();
  // Building the chat list has already sent an update, so later counts are measured from here.
  const size_t before = updates->values.size();
  // The second region entry has no name and is dropped, which leaves one common and one region
  // emoji: two URLs and two list elements.
  auto list = KWLiveChatEmojiList::fromJSON(
      {{"region", "SG"},
       {"root_url", "https://live.test/emoji"},
       {"common_emoji_list", {{{"name", "c1"}, {"update_time", 5}}}},
       {"region_emoji_list", {{{"name", "r1"}, {"update_time", 7}}, {{"desc", "x"}}}}});
  ASSERT_TRUE(list);
  *cached = std::make_shared<const KWLiveChatEmojiList>(*list);
  prefetched_->clear();
  lists.sendNext(*cached);
  EXPECT_EQ(updates->values.size(), before + 1);
  // The prefetch takes common emojis first, while the list checked below puts the region's first.
  // The two orders are independent. The update time becomes a query parameter, 5 for "c1" and 7
  // for "r1".
  EXPECT_EQ(*prefetched_, (std::vector<std::string>{"https://live.test/emoji/c1.png?update_time=5",
                                                    "https://live.test/emoji/r1.png?update_time=7"}));
  auto live = emoticons_->tvChatEmoticonArr();
  ASSERT_EQ(live.size(), 2u);
  EXPECT_EQ(live[0]->path, "r1");
  EXPECT_EQ(live[1]->path, "c1");
  EXPECT_EQ(emoticons_->tvChatURLPathForLocalEmoticonPath("c1")->absoluteString(),
            "https://live.test/emoji/c1.png?update_time=5");
  // A name the cached list doesn't know still gets an address under its root, but without an
  // update time. The content host is used only when no list is cached.
  EXPECT_EQ(emoticons_->tvChatURLPathForLocalEmoticonPath("zz")->absoluteString(),
            "https://live.test/emoji/zz.png");

  // A region change asks for the region's list again.
  emoticons_->didChangeRegion();
  lists.sendNext(*cached);
  EXPECT_EQ(updates->values.size(), before + 2);
}

}  // namespace
}  // namespace tolvan
