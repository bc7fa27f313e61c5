// Image messages through the devserver's chat relay, with a media share
// whose uploads a test decides: the placeholder shown at once and replaced
// by the server copy, a failed upload and its resend, chats that cannot be
// stored, forwarded images that are or are no longer on the file server, and
// game shares (links with and without a preview, formatted, pictures).
#include <algorithm>
#include <map>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "chat/KWChatIdentifiers.h"
#include "chat/KWChatManager.h"
#include "chat/KWGameShareItem.h"
#include "chat/KWImageForwardChecks.h"
#include "chat/KWImageMessageSender.h"
#include "chat/KWMessageElementArchive.h"
#include "chat/KWMessageVM.h"
#include "chat/RZWebInfoExtractionItem.h"
#include "chat/RZWebInfoExtractionService.h"
#include "devserver/ChatRelay.h"
#include "devserver/DevServer.h"
#include "devserver/Messenger.h"
#include "devserver/NetTestFixture.h"
#include "devserver/UserDirectory.h"
#include "fixtures/KWChatTestSupport.h"
#include "media/model/KWMediaShare.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/store/FetchRequest.h"
#include "platform/ui/Image.h"
#include "protocol/MoxDataAppMessage.h"
#include "rx/SignalTesting.h"
#include "rx/Subject.h"
#include "store/MoxChat.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
using testing::KWChatRelayFixture;
using testing::KWChatTestClient;
using ImagePtr = std::shared_ptr<platform::ui::Image>;

// Alice is the sender in these tests. In her store a message to bob carries bob's ID as its chat
// ID, which is what storedToBob filters on, while bob's store files the same message under alice's
// ID.
constexpr uint64_t kRelayAlice = 701;
constexpr uint64_t kRelayBob = 702;
const KWChatObjectID kRelayToBob(kRelayBob, MoxChat::kTypeBuddy);
const std::string kFileServer = "http://files.test";

// The image manager's cache, the file client and the image library's cache, in memory.
class FakeMediaShare : public KWMediaShare {
 public:
  // The counter goes up before the name is built, so the first image cached in a test is "temp_1",
  // the name several tests expect. The same image is filed under both types, so either lookup
  // finds it until a test clears the cache.
  rx::Signal<KWImageCacheResult> cacheImageSignal(ImagePtr image) override {
    KWImageCacheResult r{"temp_" + std::to_string(++cached_), image, image};
    cache[{KWImageCacheTypeThumbnail, r.cachedURL}] = image;
    cache[{KWImageCacheTypeResizedOriginal, r.cachedURL}] = image;
    return rx::Signal<KWImageCacheResult>::just(r);
  }
  // Looks in the cache by type and URL first, then in the saved images by URL alone. A saved image
  // therefore answers for whichever type is asked once the cache has been emptied, and null means
  // neither map has it.
  ImagePtr cachedImageOfType(KWImageCacheType type, const std::string& url) override {
    auto c = cache.find({type, url});
    if (c != cache.end()) return c->second;
    auto s = saved.find(url);
    return s == saved.end() ? nullptr : s->second;
  }
  void saveImage(ImagePtr image, const std::string& key) override { saved[key] = std::move(image); }
  void removeImageWithKey(const std::string& key) override { saved.erase(key); }
  // The attempt is recorded before its outcome is chosen, so uploads counts failed attempts too.
  // The file name comes from that count: with failingUploads = 1 the first call fails and the
  // second gives "f2", not "f1".
  rx::Signal<KWFileClientUploadItem> uploadImage(ImagePtr image, int64_t source, int64_t fileType) override {
    uploads.push_back(image);
    EXPECT_EQ(source, 1);
    EXPECT_EQ(fileType, 1);
    // A held subject takes precedence over the failure count: the upload stays open until the test
    // sends on the subject, and failingUploads is left as it was.
    if (held) return held->signal();
    if (failingUploads > 0) {
      --failingUploads;
      return rx::Signal<KWFileClientUploadItem>::error(platform::Error{"test.upload", 1, {}});
    }
    return rx::Signal<KWFileClientUploadItem>::just({"f" + std::to_string(uploads.size()), "md5"});
  }
  std::string downloadURLWithFileName(const std::string& name, bool thumbnail) const override {
    return kFileServer + "/download/" + name + (thumbnail ? "_tn" : "");
  }
  // The library is a third store, apart from cache and saved. It is keyed by download URL and is
  // also what FakeForwardChecks reads, so a test can put an image there to make a forwarded
  // picture count as cached.
  void storeImageForURL(ImagePtr image, const std::string& url) override { library[url] = std::move(image); }
  bool hasCachedImageForURL(const std::string& url) const override { return library.contains(url); }

  std::map<std::pair<KWImageCacheType, std::string>, ImagePtr> cache;
  std::map<std::string, ImagePtr> saved, library;
  std::vector<ImagePtr> uploads;
  // How many of the next uploads fail. Each failure uses one up, so a resend succeeds without the
  // test resetting anything.
  int failingUploads = 0;
  std::optional<rx::Subject<KWFileClientUploadItem>> held;  // uploads answered by the test

 private:
  int cached_ = 0;
};

// Answers the two questions asked about a forwarded picture: whether its URL is still served, and
// whether a cached copy exists. It holds only a reference to the media share, which must outlive
// it.
class FakeForwardChecks : public KWImageForwardChecks {
 public:
  explicit FakeForwardChecks(FakeMediaShare& media) : media_(media) {}
  // Each URL is noted whether or not it is found, so heads shows how many checks ran and for which
  // address. A URL absent from onServer ends in an error without a value.
  rx::Signal<rx::Unit> headRequest(const std::string& url) override {
    heads.push_back(url);
    if (onServer.contains(url)) return rx::Signal<rx::Unit>::just(rx::unit);
    return rx::Signal<rx::Unit>::error(platform::Error{"test.http", 404, {}});
  }
  // A miss is a null image sent as a normal value, not an error, so the code under test has to
  // look at the value to tell the two apart.
  rx::Signal<ImagePtr> loadCachedImage(const std::string& url) override {
    auto found = media_.library.find(url);
    return rx::Signal<ImagePtr>::just(found == media_.library.end() ? nullptr : found->second);
  }
  std::set<std::string> onServer;
  std::vector<std::string> heads;

 private:
  FakeMediaShare& media_;
};

// Plain values copied out of a stored message, so that tests can compare them after the block on
// the store's context has ended.
struct StoredImageMessage {
  int16_t status;
  int64_t messageID;
  KWMessageElement element;
};

// Reads alice's messages to bob afresh on each call. A failed fetch gives an empty list, and a
// message whose elements cannot be read still counts as a row, with a default element. The request
// sets no sort order, so callers use rows[0] only where a single row is expected.
std::vector<StoredImageMessage> storedToBob(KWChatTestClient& client) {
  auto& main = *client.store().mainContext();
  std::vector<StoredImageMessage> out;
  main.performAndWait([&] {
    auto all = main.fetch(platform::store::FetchRequest(MoxMessage::kEntityName));
    if (!all.ok()) return;
    for (auto& o : *all) {
      MoxMessage m(o);
      if (m.chatIDValue() != int64_t(kRelayBob)) continue;
      auto elements = kwUnarchiveElements(m.messageValue());
      out.push_back(
          {m.statusValue(), m.messageIDValue(), elements.empty() ? KWMessageElement() : elements[0]});
    }
  });
  return out;
}

// SetUp starts and logs in alice alone. Bob's client is started only by the test that looks into
// his store; elsewhere the relay's own list stands for what was delivered.
class KWImageMessagesRelayTest : public KWChatRelayFixture {
 protected:
  KWImageMessagesRelayTest() : KWChatRelayFixture(kRelayAlice, kRelayBob) {}
  void SetUp() override {
    KWChatRelayFixture::SetUp();
    alice.start();
    ASSERT_TRUE(alice.logIn(port()));
    sender.emplace(alice.hub->manager<KWChatManager>(), media, forwarding);
    // The hooks are taken from the manager, added to by the sender and then handed back. The local
    // variable is a copy, so without setHooks the manager would not get the sender's additions,
    // and resends and forwards go through the manager.
    auto hooks = alice.chat().hooks();
    sender->installHooks(hooks);
    alice.chat().setHooks(hooks);
    // Announcements are appended in the order they arrive and never cleared during a test, so
    // indexes into announced follow the order of events: a placeholder comes before the copy that
    // replaces it.
    alice.chat().didReceiveNewMessages().subscribe(*lifetime, [&](const KWChatManager::MessageVMList& vms) {
      announced.insert(announced.end(), vms.begin(), vms.end());
    });
    alice.chat().didDeleteMessages().subscribe(*lifetime, [&](const std::vector<KWMessageObjectID>& ids) {
      deleted.insert(deleted.end(), ids.begin(), ids.end());
    });
  }
  void TearDown() override {
    // Ends both subscriptions before the base class takes the clients down, so no late
    // announcement reaches the lists during teardown.
    lifetime.reset();
    KWChatRelayFixture::TearDown();
  }
  // Runs the main loop rather than sleeping, because the work being waited for is delivered there.
  // It gives up after 20 seconds.
  bool waitFor(const std::function<bool()>& condition) {
    return platform::RunLoop::main().runUntil(condition, 20s);
  }
  size_t onServer() { return relay.messages(kRelayAlice, MoxChat::kTypeBuddy, kRelayBob).size(); }
  // True when the relay and alice's store both hold exactly count messages and each stored row has
  // status 0 and a message ID. Requiring both counts matters while a placeholder is being
  // replaced: a placeholder left beside its copy would make two rows against one message on the
  // relay.
  bool settled(size_t count) {
    auto rows = storedToBob(alice);
    return onServer() == count && rows.size() == count &&
           std::all_of(rows.begin(), rows.end(),
                       [](const StoredImageMessage& s) { return s.status == 0 && s.messageID != 0; });
  }

  // Must stay declared before forwarding, whose initializer dereferences it. Members are built in
  // declaration order and destroyed in reverse, so the reference inside forwarding also stays
  // valid to the end.
  std::shared_ptr<FakeMediaShare> media = std::make_shared<FakeMediaShare>();
  std::shared_ptr<FakeForwardChecks> forwarding = std::make_shared<FakeForwardChecks>(*media);
  std::optional<KWImageMessageSender> sender;
  std::optional<rx::Lifetime> lifetime{std::in_place};
  KWChatManager::MessageVMList announced;
  std::vector<KWMessageObjectID> deleted;
};

TEST_F(KWImageMessagesRelayTest, ThePlaceholderIsReplacedByTheUploadedCopyAndNeverReachesTheServer) {
  auto picture = std::make_shared<platform::ui::Image>(40, 30);
  sender->sendImage(picture, kRelayToBob);
  ASSERT_TRUE(waitFor([&] { return settled(1); }));
  // Exactly two announcements: the placeholder, then the server copy. The deletion checked below
  // names the placeholder, so the copy is a message of its own with another sequence ID and not
  // the same one edited.
  ASSERT_EQ(announced.size(), 2u);
  const auto& placeholder = *announced[0];
  const auto& copy = *announced[1];
  ASSERT_EQ(placeholder.elements().size(), 1u);
  EXPECT_EQ(placeholder.elements()[0].imageKind, KWMessageElement::LocalCache);
  EXPECT_EQ(placeholder.elements()[0].cacheURL, "temp_1");
  EXPECT_EQ(deleted, (std::vector<KWMessageObjectID>{placeholder.messageID()}));
  EXPECT_NE(copy.messageID().seqID(), placeholder.messageID().seqID());
  ASSERT_EQ(copy.elements().size(), 1u);
  ASSERT_TRUE(copy.elements()[0].imageInfo);
  EXPECT_EQ(copy.elements()[0].imageInfo->url, kFileServer + "/download/f1");
  EXPECT_EQ(copy.elements()[0].imageInfo->fileID, "f1");
  EXPECT_EQ(copy.elements()[0].imageInfo->width, 40u);
  // The vectors compare shared pointers, so this requires the very same image object, uploaded
  // once.
  EXPECT_EQ(media->uploads, (std::vector<ImagePtr>{picture}));
  // The bubble shows from the library's cache under both download URLs.
  EXPECT_TRUE(media->hasCachedImageForURL(kFileServer + "/download/f1"));
  EXPECT_TRUE(media->hasCachedImageForURL(kFileServer + "/download/f1_tn"));
  auto rows = storedToBob(alice);
  EXPECT_EQ(rows[0].element.imageKind, KWMessageElement::FileService);
}

TEST_F(KWImageMessagesRelayTest, AFailedUploadLeavesAFailedPlaceholderWhoseResendUploadsTheSameImage) {
  auto picture = std::make_shared<platform::ui::Image>(8, 8);
  // One failure only: the first upload ends in an error and the resend further down goes through.
  media->failingUploads = 1;
  sender->sendImage(picture, kRelayToBob);
  ASSERT_TRUE(waitFor([&] {
    auto rows = storedToBob(alice);
    return rows.size() == 1 && rows[0].status == MoxMessage::kStatusFailed;
  }));
  EXPECT_EQ(onServer(), 0u);
  EXPECT_EQ(media->saved.count("temp_1"), 1u);  // kept for the resend
  // The image manager's cache lost it meanwhile: the kept copy is uploaded.
  media->cache.clear();
  ASSERT_EQ(announced.size(), 1u);
  // The view model is made from the stored row instead of taken from announced, so the resend
  // starts from what the store holds after the failure. Taking the front row is fine here because
  // the wait above saw exactly one.
  auto failed = alice.chat().messageVMWithMoxMessage([&] {
    MoxMessage m;
    auto& main = *alice.store().mainContext();
    main.performAndWait(
        [&] { m = MoxMessage(main.fetch(platform::store::FetchRequest(MoxMessage::kEntityName))->front()); });
    return m;
  }());
  alice.chat().resendMessage(failed);
  ASSERT_TRUE(waitFor([&] { return settled(1); }));
  // Both attempts are listed, the failed one and the resend, and both carry the same image object.
  EXPECT_EQ(media->uploads, (std::vector<ImagePtr>{picture, picture}));
  EXPECT_EQ(media->saved.count("temp_1"), 0u);  // dropped once uploaded
  // The failed placeholder and the resent one are each announced deleted.
  EXPECT_EQ(deleted.size(), 2u);
  // The first placeholder, the placeholder of the resend and the server copy. Two of the three are
  // deleted again, which leaves the single row that settled(1) asks for.
  EXPECT_EQ(announced.size(), 3u);
}

TEST_F(KWImageMessagesRelayTest, ChatsThatCannotBeStoredAndMissingImagesFailWithChatErrors) {
  const KWChatObjectID group(77, 2);
  // No cached image at all: the signal fails with the missing-image code even though the chat
  // itself is a valid one.
  auto missing = rx::testing::wait(sender->createCacheImageMessage(std::nullopt, kRelayToBob, {}), 10s);
  ASSERT_TRUE(missing.error);
  EXPECT_TRUE(isChatErrorOfCode(*missing.error, KWChatErrorImageMissing));
  auto picture = std::make_shared<platform::ui::Image>(8, 8);
  // Here the image is present and the chat is the obstacle, and the error has a different code
  // from the missing image above.
  auto refused = rx::testing::wait(
      sender->createCacheImageMessage(KWImageCacheResult{"temp_x", picture, picture}, group, {0, "temp_x"}),
      10s);
  ASSERT_TRUE(refused.error);
  EXPECT_TRUE(isChatErrorOfCode(*refused.error, KWChatErrorStoredImageUnreadable));
  sender->sendImage(picture, group);
  // Nothing is expected to happen, so there is no condition to wait for. The loop is run until
  // idle to give a wrong announcement or upload the chance to show.
  runUntilIdle();
  EXPECT_TRUE(announced.empty());
  EXPECT_TRUE(media->uploads.empty());
}

TEST_F(KWImageMessagesRelayTest, ForwardedImagesAreCheckedOnTheFileServer) {
  // Builds an element as a received picture would look: the full URL is the server prefix plus the
  // name, and the thumbnail URL adds "_tn", the same scheme the fake media share uses for its
  // download URLs.
  auto forwarded = [](const std::string& name) {
    KWMessageElement e;
    e.type = KWMessageElement::Image;
    e.imageKind = KWMessageElement::FileService;
    e.imageInfo =
        KWImageInfo{.md5 = "md5", .fileID = name, .imageType = 2, .url = kFileServer + "/download/" + name};
    e.imageURL = e.imageInfo->url;
    e.thumbnailURL = e.imageURL + "_tn";
    return e;
  };
  // Still on the file server: sent unchanged.
  forwarding->onServer.insert(kFileServer + "/download/kept");
  alice.chat().sendMessageElement(forwarded("kept"), kRelayToBob);
  ASSERT_TRUE(waitFor([&] { return settled(1); }));
  EXPECT_TRUE(media->uploads.empty());
  // Gone, and not in the library's cache: sent unchanged as well.
  alice.chat().sendMessageElement(forwarded("gone"), kRelayToBob);
  ASSERT_TRUE(waitFor([&] { return settled(2); }));
  EXPECT_TRUE(media->uploads.empty());
  // Gone, but its thumbnail is cached: uploaded again as a new image message.
  auto thumb = std::make_shared<platform::ui::Image>(4, 4);
  // Only the thumbnail's URL is put in the library, so the picture can be uploaded again even when
  // the full-size one is not cached.
  media->library[kFileServer + "/download/cached_tn"] = thumb;
  alice.chat().sendMessageElement(forwarded("cached"), kRelayToBob);
  ASSERT_TRUE(waitFor([&] { return settled(3); }));
  EXPECT_EQ(media->uploads, (std::vector<ImagePtr>{thumb}));
  // A set, because the rows come back in no promised order. The third message names "f1", the
  // first upload of this test, and no longer "cached". A row without image info would add an empty
  // name and fail the comparison.
  std::set<std::string> files;
  for (const auto& row : storedToBob(alice))
    files.insert(row.element.imageInfo ? row.element.imageInfo->fileID : "");
  EXPECT_EQ(files, (std::set<std::string>{"kept", "gone", "f1"}));
  // One request for each forwarded picture, so the cached thumbnail is not checked separately.
  EXPECT_EQ(forwarding->heads.size(), 3u);
}

TEST_F(KWImageMessagesRelayTest, APlaceholderRemovedWhileUploadingIsNotSent) {
  // Keeps the upload open so that the removal below falls between its start and its answer.
  media->held.emplace();
  sender->sendImage(std::make_shared<platform::ui::Image>(8, 8), kRelayToBob);
  // Both conditions are needed: the placeholder has to exist to be removed, and the upload must
  // already have begun for its answer to count as late.
  ASSERT_TRUE(waitFor([&] { return announced.size() == 1 && media->uploads.size() == 1; }));
  alice.chat().removeMessage(announced[0]);
  ASSERT_TRUE(waitFor([&] { return deleted.size() == 1 && storedToBob(alice).empty(); }));
  // The upload still succeeds, but its message is gone. The result must neither bring the row back
  // nor announce a copy nor reach the relay.
  media->held->sendNext({"late", "md5"});
  media->held->sendCompleted();
  runUntilIdle();
  EXPECT_TRUE(storedToBob(alice).empty());
  EXPECT_EQ(announced.size(), 1u);
  EXPECT_EQ(onServer(), 0u);
}

// The fields common to the share tests. Each test adds what its type needs, such as a URL, texts
// or a picture, and then looks for app ID 42 in the message that reaches the relay.
KWGameShareItem gameShare(int type) {
  KWGameShareItem item;
  item.type = type;
  item.gameId = 42;
  item.fromOpenId = "open-1";
  item.mediaTagName = "MSG_INVITE";
  item.messageExt = "room=7";
  return item;
}

// The app message the relay holds for the n-th message to bob.
std::shared_ptr<MoxDataAppMessage> appOnServer(const devserver::ChatRelay& relay, size_t n) {
  auto all = relay.messages(kRelayAlice, MoxChat::kTypeBuddy, kRelayBob);
  // Null for an index past the end, a message that is not of type 13 or one without a body. Tests
  // assert the result before reading from it.
  if (n >= all.size() || all[n].messageType != 13 || !all[n].message) return nullptr;
  const auto& body = *all[n].message;
  return MoxDataAppMessage::objectFromData(
      MoxByteView(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
}

TEST_F(KWImageMessagesRelayTest, LinkSharesWithTheGamesPreviewAreSentAtOnce) {
  auto share = gameShare(KWGameShareItem::URL);
  share.shareURL = "https://games.test/share?id=1";
  // With the preview already filled in, no preview service has to be set on the sender. The
  // description is empty on purpose, to see what takes its place in the message.
  share.fetchedInfo = std::make_shared<RZWebInfoExtractionItem>(
      nlohmann::json{{"title", "Arena"}, {"desc", ""}, {"pic", "https://pics.test/a.png"}});
  auto sent = rx::testing::wait(sender->shareGameItem(share, kRelayToBob), 10s);
  EXPECT_EQ(sent.values.size(), 1u);
  EXPECT_FALSE(sent.error);
  ASSERT_TRUE(waitFor([&] { return settled(1); }));
  auto app = appOnServer(relay, 0);
  ASSERT_TRUE(app);
  EXPECT_EQ(app->appId(), 42u);
  EXPECT_EQ(app->openId(), "open-1");
  EXPECT_EQ(app->mediaTag(), "MSG_INVITE");
  EXPECT_EQ(app->data(), "room=7");
  // The display type follows the kind of share: these tests expect 3 for a link, 1 for formatted
  // text and 2 for a picture.
  EXPECT_EQ(app->displayType(), 3u);
  EXPECT_EQ(app->uris(), (std::vector<std::string>{share.shareURL}));
  EXPECT_EQ(app->title(), "Arena");
  EXPECT_EQ(app->message(), share.shareURL);  // the preview has no text
  EXPECT_EQ(app->image(), "https://pics.test/a.png");
  // The preview's picture is checked like a forwarded one: gone and not
  // cached, so the share points at it unchanged.
  EXPECT_EQ(forwarding->heads, (std::vector<std::string>{"https://pics.test/a.png"}));
  EXPECT_TRUE(media->uploads.empty());
  // StoredImageMessage as the game sent it.
  auto rows = storedToBob(alice);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].element.app->appID, 42u);
  EXPECT_EQ(rows[0].element.app->image, "https://pics.test/a.png");
}

TEST_F(KWImageMessagesRelayTest, LinkSharesWithoutAPreviewAreSentAfterTheRequestAlsoWhenItFails) {
  // The page names a loopback address: the preview service refuses it
  // before sending anything, and the share goes out with what is known.
  sender->setLinkPreviewService(
      std::make_shared<RZWebInfoExtractionService>(RZWebInfoExtractionService::Settings{}));
  auto share = gameShare(KWGameShareItem::URL);
  share.shareURL = "http://127.0.0.1/page";
  // Only creates the signal. The work starts when wait subscribes to it, which the empty store
  // after the idle run confirms.
  auto signal = sender->shareGameItem(share, kRelayToBob);
  runUntilIdle();
  EXPECT_TRUE(storedToBob(alice).empty());  // nothing before the signal is subscribed
  auto sent = rx::testing::wait(signal, 10s);
  // The caller gets the preview's error and no value, yet the message is still sent. An error from
  // this signal therefore does not mean that nothing went out.
  ASSERT_TRUE(sent.error);
  EXPECT_TRUE(sent.values.empty());
  ASSERT_TRUE(waitFor([&] { return settled(1); }));
  auto app = appOnServer(relay, 0);
  ASSERT_TRUE(app);
  EXPECT_EQ(app->appId(), 42u);
  EXPECT_EQ(app->displayType(), 3u);
  EXPECT_EQ(app->uris(), (std::vector<std::string>{share.shareURL}));
  // Title and image have no value at all, since no preview was there to supply them. The link
  // itself is still in uris.
  EXPECT_FALSE(app->title());
  EXPECT_FALSE(app->image());
}

TEST_F(KWImageMessagesRelayTest, SharesWithAPictureUploadItAndFormattedOnesWithoutOneAreSentAtOnce) {
  auto plain = gameShare(KWGameShareItem::Formatted);
  plain.title = "Won";
  plain.detail = "Level 3";
  EXPECT_EQ(rx::testing::wait(sender->shareGameItem(plain, kRelayToBob), 10s).values.size(), 1u);
  ASSERT_TRUE(waitFor([&] { return settled(1); }));
  auto text = appOnServer(relay, 0);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->displayType(), 1u);
  EXPECT_EQ(text->title(), "Won");
  EXPECT_EQ(text->message(), "Level 3");
  EXPECT_FALSE(text->image());
  EXPECT_TRUE(media->uploads.empty());

  auto picture = gameShare(KWGameShareItem::Image);
  picture.image = std::make_shared<platform::ui::Image>(16, 9);
  auto sent = rx::testing::wait(sender->shareGameItem(picture, kRelayToBob), 10s);
  EXPECT_FALSE(sent.error);
  ASSERT_TRUE(waitFor([&] { return settled(2); }));
  EXPECT_EQ(media->uploads, (std::vector<ImagePtr>{picture.image}));
  // The placeholder (an app message with the cache URL) was shown, then
  // replaced by the message naming the upload.
  ASSERT_EQ(announced.size(), 3u);
  EXPECT_EQ(announced[1]->elements()[0].type, KWMessageElement::App);
  EXPECT_EQ(announced[1]->elements()[0].cacheURL, "temp_1");
  EXPECT_EQ(deleted, (std::vector<KWMessageObjectID>{announced[1]->messageID()}));
  // Index 1 on the relay, since the formatted share is message 0. The placeholder takes up no
  // index because it is never sent.
  auto app = appOnServer(relay, 1);
  ASSERT_TRUE(app);
  EXPECT_EQ(app->displayType(), 2u);
  EXPECT_EQ(app->appId(), 42u);
  EXPECT_EQ(app->image(), kFileServer + "/download/f1");
}

// The buddy's own client stores what the share became: an app message from the sender.
TEST_F(KWImageMessagesRelayTest, AShareReachesTheBuddysStoreAsAnAppMessage) {
  // Alice is already logged in from SetUp. Bob has to be logged in as well, because this test
  // reads his store and not the relay's list.
  bob.start();
  ASSERT_TRUE(bob.logIn(port()));
  auto plain = gameShare(KWGameShareItem::Formatted);
  plain.title = "Won";
  plain.detail = "Level 3";
  EXPECT_EQ(rx::testing::wait(sender->shareGameItem(plain, kRelayToBob), 10s).values.size(), 1u);
  // Seen from bob's side the chat is named after alice, so both the chat ID and the sender must be
  // hers. The types are collected in plain values inside the context block, and a failed fetch
  // gives an empty list, which keeps the wait going.
  auto typesFromAlice = [&] {
    std::vector<int64_t> types;
    auto& main = *bob.store().mainContext();
    main.performAndWait([&] {
      auto all = main.fetch(platform::store::FetchRequest(MoxMessage::kEntityName));
      if (!all.ok()) return;
      for (auto& o : *all) {
        MoxMessage m(o);
        if (m.chatIDValue() == int64_t(kRelayAlice) && m.fromUserIDValue() == int64_t(kRelayAlice))
          types.push_back(m.messageTypeValue());
      }
    });
    return types;
  };
  ASSERT_TRUE(waitFor([&] { return !typesFromAlice().empty(); }));
  // Compares the whole list, so a second message from alice would fail the test as well as a wrong
  // type.
  EXPECT_EQ(typesFromAlice(), (std::vector<int64_t>{13}));
}

TEST_F(KWImageMessagesRelayTest, AFailedShareUploadIsResentFromTheKeptPicture) {
  auto picture = gameShare(KWGameShareItem::Image);
  picture.image = std::make_shared<platform::ui::Image>(8, 8);
  media->failingUploads = 1;
  // The signal reports the failed upload to its caller, and the message also stays in the store as
  // failed, which is what makes the resend possible.
  EXPECT_TRUE(rx::testing::wait(sender->shareGameItem(picture, kRelayToBob), 10s).error);
  ASSERT_TRUE(waitFor([&] {
    auto rows = storedToBob(alice);
    return rows.size() == 1 && rows[0].status == MoxMessage::kStatusFailed;
  }));
  ASSERT_EQ(announced.size(), 1u);
  alice.chat().resendMessage(announced[0]);
  ASSERT_TRUE(waitFor([&] { return settled(1); }));
  auto app = appOnServer(relay, 0);
  ASSERT_TRUE(app);
  EXPECT_EQ(app->appId(), 42u);
  // The failed attempt was counted as the first upload, so the resend is the second and its file
  // is "f2". The app ID checked above shows that the game's fields survive the failure and the
  // resend.
  EXPECT_EQ(app->image(), kFileServer + "/download/f2");
}

}  // namespace
}  // namespace tolvan
