// The file client against the devserver's file server: chunk counts and the
// request ids handed on, a file the server already has, progress, refusals
// and the replies it must not trust, the pictures' own contents, several
// pictures in input order, and the reply records.
#include "media/KWFileClientManager.h"

#include <gtest/gtest.h>

#include "devserver/FileServer.h"
#include "hub/testing/KWTestHub.h"
#include "media/KWFileClientUploadHeaderResponseItem.h"
#include "media/KWFileClientUploadPartResponseItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "webapi/RZURLConnectionTestFixture.h"

namespace tolvan {
namespace {

// The pattern repeats every 251 bytes, which does not divide 4,096, so neighbouring full chunks
// differ: chunk 0 starts with 0 and chunk 1 with 221 for seed 0. Chunks stored in the wrong order
// would therefore change the file. Another seed gives other content of the same length.
platform::Bytes patterned(size_t n, int seed = 0) {
  platform::Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>((i * 31 + seed) % 251);
  return b;
}

// Everything one signal delivered. If neither `error` nor `completed` is set, the wait ran out;
// `completed` with no values is a signal that ended without a result.
template <class T>
struct UploadOutcome {
  std::vector<T> values;
  std::optional<platform::Error> error;
  bool completed = false;
};

// Runs the manager over the fixture's request queue against the local server, with the session
// replaced by fixed answers. Login and key are there at once, so the tests exercise the upload
// steps and not the waiting.
class KWFileClientManagerTest : public testing::RZURLConnectionTest {
 protected:
  void SetUp() override {
    RZURLConnectionTest::SetUp();
    hub_ = KWTestHub::create();
    manager_ = makeManager(server().httpsBaseURL() + devserver::FileServer::kPrefix);
  }
  // The reverse of SetUp: the manager was made on the hub and uses the base fixture's queue, so it
  // goes first and the base last.
  void TearDown() override {
    manager_.reset();
    hub_.reset();
    RZURLConnectionTest::TearDown();
  }
  // All four entries are filled, so the constructor binds none to the hub. The key is read from
  // `token_` at each request, which lets a test change it without making a new manager.
  std::shared_ptr<KWFileClientManager> makeManager(std::string address) {
    KWFileClientManager::Environment env;
    env.onCurrentUserTCPLogin = [] { return rx::Signal<rx::Unit>::just(rx::Unit()); };
    env.requestSessionKeyIfNeeded = [this] { return rx::Signal<std::string>::just(token_); };
    env.serverAddress = [address] { return address; };
    env.currentUserID = [] { return uint64_t(10001); };
    return KWManager::make<KWFileClientManager>(*hub_, std::move(env), queue_);
  }
  // The callbacks write into `out` by reference, and the subscription is held until the wait is
  // over. The check is an EXPECT because a fatal assertion cannot be used in a function that
  // returns a value.
  template <class T>
  UploadOutcome<T> run(const rx::Signal<T>& signal) {
    UploadOutcome<T> out;
    auto sub =
        signal.subscribe([&](const T& v) { out.values.push_back(v); },
                         [&](const platform::Error& e) { out.error = e; }, [&] { out.completed = true; });
    EXPECT_TRUE(runUntil([&] { return out.completed || out.error.has_value(); }));
    return out;
  }
  // A running count that includes earlier uploads, so tests compare it before and after. The cast
  // is there only because server() is not const.
  size_t chunks() const {
    return const_cast<KWFileClientManagerTest*>(this)->server().fileServer().chunkRequests();
  }
  // The colour is the same throughout, so pictures differ by their dimensions alone.
  static std::shared_ptr<platform::ui::Image> solid(double w, double h) {
    return platform::ui::Image::solid(platform::Color::rgba(0.3, 0.6, 0.2), {w, h});
  }

  std::string token_ = "session-key";
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWFileClientManager> manager_;
};

// Each case uploads the same bytes twice: first with chunks, then as a file the server knows.
TEST_F(KWFileClientManagerTest, ChunksFollowTheLatestRequestIDAndKnownFilesAreNotResent) {
  server().fileServer().setRotateRequestIDs(true);
  struct Case {
    // The edges of chunk counting: 8,192 bytes fill 2 chunks exactly, one more byte needs a third,
    // a 100-byte thumbnail adds one of its own, and a single byte still takes a whole request.
    size_t bytes, thumbnail, chunkRequests;
  } cases[] = {{8192, 0, 2}, {8193, 0, 3}, {8193, 100, 4}, {1, 0, 1}};
  for (const auto& c : cases) {
    const size_t before = chunks();
    // The thumbnail length serves as the seed, so the two cases of 8,193 bytes have different
    // contents. With equal contents the second would already be on the server and send nothing.
    auto content = patterned(c.bytes, int(c.thumbnail)), thumbnail = patterned(c.thumbnail, 7);
    auto progress = std::make_shared<rx::Subject<float>>();
    std::vector<float> steps;
    bool progressDone = false;
    // Subscribed before the upload starts, because a subject does not repeat earlier values to a
    // late subscriber.
    auto p = progress->signal().subscribe([&](float v) { steps.push_back(v); }, [](const platform::Error&) {},
                                          [&] { progressDone = true; });
    auto out = run(manager_->uploadContent(content, thumbnail, 1, 1, progress));
    ASSERT_FALSE(out.error) << c.bytes << ": " << out.error->describe();
    ASSERT_EQ(out.values.size(), 1u);
    const std::string name = KWFileClientManager::filenameForImage(content);
    EXPECT_EQ(out.values[0].filename, name);
    // The first 32 characters of the name are the MD5, followed by the length and the padding.
    EXPECT_EQ(out.values[0].md5, name.substr(0, 32));
    EXPECT_EQ(chunks() - before, c.chunkRequests) << c.bytes;
    // One value before each chunk, starting at 0 and with no closing 1.
    EXPECT_EQ(steps.size(), c.chunkRequests);
    EXPECT_EQ(steps.front(), 0.0f);
    EXPECT_TRUE(progressDone);
    EXPECT_EQ(server().fileServer().file(name), std::string(platform::asStringView(content)));
    if (c.thumbnail)
      EXPECT_EQ(server().fileServer().file(name + "_tn"), std::string(platform::asStringView(thumbnail)));

    // Again: announced, not sent; progress 1 then done.
    steps.clear();
    progressDone = false;
    // A new subject is needed, since the first upload completed the other one.
    auto second = std::make_shared<rx::Subject<float>>();
    auto p2 = second->signal().subscribe([&](float v) { steps.push_back(v); }, [](const platform::Error&) {},
                                         [&] { progressDone = true; });
    auto again = run(manager_->uploadContent(content, thumbnail, 1, 1, second));
    ASSERT_EQ(again.values.size(), 1u);
    EXPECT_EQ(again.values[0].filename, name);
    // Still the count of the first upload, so the second sent no chunk.
    EXPECT_EQ(chunks() - before, c.chunkRequests);
    EXPECT_EQ(steps, (std::vector<float>{1.0f}));
    EXPECT_TRUE(progressDone);
  }
  EXPECT_EQ(KWFileClientManager::chunknumForContent(patterned(8192)), 2u);
  EXPECT_EQ(KWFileClientManager::chunknumForContent({}), 0u);
}

// Every upload here must end in an error and not in an item with a doubtful name. Lengths vary
// from 5,000 to 5,002 so that each step has a file of its own.
TEST_F(KWFileClientManagerTest, RefusalsAndRepliesThatCannotBeTrustedFailTheUpload) {
  auto& files = server().fileServer();
  files.failNextChunks(1);
  auto failed = run(manager_->uploadContent(patterned(5000), {}, 1, 1));
  ASSERT_TRUE(failed.error);
  // The server's own error text becomes the domain and the status the code.
  EXPECT_TRUE(failed.error->is("error_chunk", 500)) << failed.error->describe();
  // The refused first chunk of two must leave no file behind.
  EXPECT_FALSE(files.file(KWFileClientManager::filenameForImage(patterned(5000))));

  files.setRefuseWithoutErrorStr(true);
  files.failNextChunks(1);
  auto bare = run(manager_->uploadContent(patterned(5001), {}, 1, 1));
  ASSERT_TRUE(bare.error);
  // With no error text to use, the client's domain stands in and the status is still the code.
  EXPECT_TRUE(bare.error->is(kKWFileClientErrorDomain, 500)) << bare.error->describe();
  files.setRefuseWithoutErrorStr(false);

  // 5,002 bytes take two chunks, so the first reply must bring an id. A one-chunk file would not
  // notice the missing id.
  files.setDropChunkRequestID(true);
  auto noID = run(manager_->uploadContent(patterned(5002), {}, 1, 1));
  ASSERT_TRUE(noID.error);
  EXPECT_EQ(noID.error->domain(), kKWFileClientErrorDomain);
  EXPECT_TRUE(noID.values.empty());
  files.setDropChunkRequestID(false);

  // None of these has 64 characters, so each is refused at the announcement, before a chunk is
  // sent.
  for (const char* name : {"../../etc", "ABCDEF", ""}) {
    files.setAnnouncedFileName(std::string(name));
    auto bad = run(manager_->uploadContent(patterned(10), {}, 1, 1));
    ASSERT_TRUE(bad.error) << name;
    EXPECT_TRUE(bad.values.empty());
  }
  files.setAnnouncedFileName(std::nullopt);

  // The existing manager picks up the empty key at its next request. The refusal comes from the
  // server, as the manager does not check the key itself.
  token_.clear();
  auto refused = run(manager_->uploadContent(patterned(10), {}, 1, 1));
  ASSERT_TRUE(refused.error);
  EXPECT_TRUE(refused.error->is("error_token", 403));

  // The session key never goes to a plain-http file server.
  token_ = "session-key";
  auto plain = makeManager(server().httpBaseURL() + devserver::FileServer::kPrefix);
  // Taken before the attempt; an equal count afterwards shows that not even the announcement went
  // out.
  const size_t announces = server().requestLog().count("POST", "/fileserver/upload");
  auto insecure = run(plain->uploadContent(patterned(10), {}, 1, 1));
  ASSERT_TRUE(insecure.error);
  EXPECT_EQ(server().requestLog().count("POST", "/fileserver/upload"), announces);
}

// Reads the stored files back and decodes them, so the sizes checked are those of the pictures the
// server received.
TEST_F(KWFileClientManagerTest, PicturesBecomeTransferCopiesAndThumbnails) {
  // A small chat picture: no thumbnail, no "tn".
  auto small = run(manager_->uploadImage(solid(100, 100), 1, 1));
  ASSERT_EQ(small.values.size(), 1u);
  EXPECT_FALSE(server().fileServer().file(small.values[0].filename + "_tn"));
  // An avatar: a 160 x 80 thumbnail of a 400 x 200 picture.
  auto avatar = run(manager_->uploadImage(solid(400, 200), 3, 1));
  ASSERT_EQ(avatar.values.size(), 1u);
  auto thumb = server().fileServer().file(avatar.values[0].filename + "_tn");
  ASSERT_TRUE(thumb);
  auto decoded = platform::ui::decodeImage(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(thumb->data()), thumb->size()));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->pixelWidth(), 160);
  EXPECT_EQ(decoded->pixelHeight(), 80);
  // A large one is sent at its transfer size.
  auto large = run(manager_->uploadImage(solid(3000, 2000), 1, 1));
  ASSERT_EQ(large.values.size(), 1u);
  auto bytes = server().fileServer().file(large.values[0].filename);
  auto content = platform::ui::decodeImage(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
  // The longer side sets the scale: 960 / 3000 = 0.32, and 2000 * 0.32 = 640.
  EXPECT_EQ(content->pixelWidth(), 960);
  EXPECT_EQ(content->pixelHeight(), 640);

  EXPECT_EQ(manager_->downloadURLWithFileName("abc", true),
            server().httpsBaseURL() + "/fileserver/download/abc_tn");
  EXPECT_EQ(manager_->downloadURLWithFileNameUserID("abc", 42, false),
            server().httpsBaseURL() + "/fileserver/download/abc?user_id=42");
  // `thumb` is the box and not the final picture. The 400 x 200 avatar has a 160 x 160 box but a
  // 160 x 80 thumbnail, and {} means that none is made. For 1000 x 200 the box is 490 x 140, which
  // the fitted picture fills only in width, at 490 x 98.
  struct SizeCase {
    platform::ui::Size in;
    int64_t source;
    platform::ui::Size thumb;
  } sizes[] = {{{100, 100}, 1, {}},          {{400, 200}, 3, {160, 160}}, {{1000, 200}, 1, {490, 140}},
               {{200, 1000}, 1, {160, 560}}, {{600, 400}, 1, {300, 200}}, {{500, 500}, 6, {300, 300}}};
  for (const auto& c : sizes)
    EXPECT_EQ(KWFileClientManager::thumbSizeForOriginalSize(c.in, c.source), c.thumb) << c.in.width;
}

TEST_F(KWFileClientManagerTest, SeveralPicturesComeBackInInputOrderOrFailTogether) {
  std::vector<KWImageOrAsset> items;
  // Widths of 50, 100 and 150 mark each picture's place, so the order can be read from the stored
  // files.
  for (int i = 1; i <= 3; ++i) items.push_back(KWImageOrAsset::withImage(solid(50 * i, 40)));
  auto out = run(manager_->uploadImages(items));
  ASSERT_FALSE(out.error) << out.error->describe();
  ASSERT_EQ(out.values.size(), 1u);
  ASSERT_EQ(out.values[0].size(), 3u);
  for (int i = 0; i < 3; ++i) {
    auto url = out.values[0][i];
    // The file name is all that follows the last slash, as these addresses carry no query.
    const std::string name = url.substr(url.rfind('/') + 1);
    auto bytes = server().fileServer().file(name);
    ASSERT_TRUE(bytes) << url;
    auto picture = platform::ui::decodeImage(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    EXPECT_EQ(picture->pixelWidth(), 50 * (i + 1));
  }
  // One picture that cannot be read (an asset with no loader) fails them all.
  items.insert(items.begin() + 1, KWImageOrAsset::withAsset("asset-1"));
  EXPECT_TRUE(run(manager_->uploadImages(items)).error);
  // One whose upload fails does too.
  items.erase(items.begin() + 1);
  // The three older pictures are already on the server and send no chunks, so the one failure set
  // up below must hit this new picture.
  items.push_back(KWImageOrAsset::withImage(solid(77, 33)));
  server().fileServer().failNextChunks(1);
  auto failed = run(manager_->uploadImages(items));
  EXPECT_TRUE(failed.error);
  EXPECT_TRUE(failed.values.empty());
}

// Parses replies directly, with no server, to pin down what each field becomes for odd input.
TEST(KWFileClientRecords, RepliesOfEachStatus) {
  auto part = KWFileClientUploadPartResponseItem::itemFromData(
      platform::toBytes(R"({"ChunkID":3,"FileName":"f","RequestID":"r"})"), 200);
  EXPECT_EQ(part.chunkID, 3);
  EXPECT_EQ(part.filename, "f");
  EXPECT_EQ(part.requestID, "r");
  EXPECT_FALSE(part.error);
  auto refused = KWFileClientUploadPartResponseItem::itemFromData(
      platform::toBytes(R"({"ErrorStr":"quota","ErrorCode":12,"RequestID":"r"})"), 500);
  ASSERT_TRUE(refused.error);
  EXPECT_TRUE(refused.error->is("quota", 12));
  // The body does hold an id, but a refused reply does not pass it on.
  EXPECT_FALSE(refused.requestID);
  // An empty body with status 200 is no error at this level; the upload steps reject the missing
  // id or name.
  auto empty = KWFileClientUploadPartResponseItem::itemFromData({}, 200);
  EXPECT_FALSE(empty.error || empty.filename || empty.requestID);
  EXPECT_EQ(empty.chunkID, 0);
  // Out-of-range or fractional numbers and wrong kinds stay unset.
  auto odd = KWFileClientUploadPartResponseItem::itemFromData(
      platform::toBytes(R"({"ChunkID":1.5,"FileName":7,"RequestID":null})"), 200);
  EXPECT_EQ(odd.chunkID, 0);
  EXPECT_FALSE(odd.filename || odd.requestID);
  // A body that is not JSON gives code 0, not the status 502.
  auto notJSON = KWFileClientUploadHeaderResponseItem::itemFromData(platform::toBytes("<html>"), 502);
  ASSERT_TRUE(notJSON.error);
  EXPECT_TRUE(notJSON.error->is(kKWFileClientErrorDomain, 0));
  // Any of these counts as true: a non-zero number, whole or not, and the JSON true. A string such
  // as "yes" does not.
  for (const char* flag : {"1", "true", "2.5"}) {
    auto header = KWFileClientUploadHeaderResponseItem::itemFromData(
        platform::toBytes(std::string(R"({"FileName":"f","FileExist":)") + flag + "}"), 200);
    EXPECT_TRUE(header.fileExist) << flag;
  }
  EXPECT_FALSE(
      KWFileClientUploadHeaderResponseItem::itemFromData(platform::toBytes(R"({"FileExist":"yes"})"), 200)
          .fileExist);
}

}  // namespace
}  // namespace tolvan
