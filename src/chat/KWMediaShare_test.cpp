/*
 * Runs uploads and the image cache share against a development file server. The fixture supplies
 * the server, session and queue; run turns a signal into its values, error and completion, so a
 * test can check the outcome in plain sequence. The upload tests drive the file server protocol
 * directly, and the last one goes through the media share, where uploading, download URLs and
 * cached pictures meet.
 */
#include "chat/KWImageCacheMediaShare.h"

#include <gtest/gtest.h>

#include "devserver/FileServer.h"
#include "platform/net/NetTestFixture.h"
#include "platform/net/URLSession.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/webimage/ImageCache.h"
#include "platform/webimage/WebImageManager.h"
#include "webapi/RZURLConnection.h"
#include "webapi/RZURLConnectionTestFixture.h"

namespace tolvan {
namespace {

// What a signal had sent by the time it ended. Values are kept as a list so that a test can tell
// one value from none or several.
template <class T>
struct ShareOutcome {
  std::vector<T> values;
  std::optional<platform::Error> error;
  bool completed = false;
};

// The same size and seed give the same bytes, so a test can build the content again to compute its
// file name. bytesOf(100, 5) starts 5, 36, 67; the seed keeps the thumbnail apart from content
// made with seed 0.
platform::Bytes bytesOf(size_t n, int seed = 0) {
  platform::Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>((i * 31 + seed) % 251);
  return b;
}

class KWMediaShareTest : public testing::RZURLConnectionTest {
 protected:
  // A complete request that should be accepted; a test spoils just the field it is about.
  KWFileServerUploadRequest request(platform::Bytes content, platform::Bytes thumbnail = {}) {
    KWFileServerUploadRequest r;
    r.serverURL = server().httpsBaseURL() + devserver::FileServer::kPrefix;
    r.sender = 7;
    r.token = "session-key";
    r.source = 1;
    r.fileType = 1;
    r.content = std::move(content);
    r.thumbnail = std::move(thumbnail);
    return r;
  }
  // Drives the loop until the signal completes or fails, and reports a test failure if neither
  // happens in time. The callbacks write to a local, so the wait has to finish before it is
  // returned.
  template <class T>
  ShareOutcome<T> run(const rx::Signal<T>& signal) {
    ShareOutcome<T> out;
    auto sub =
        signal.subscribe([&](const T& v) { out.values.push_back(v); },
                         [&](const platform::Error& e) { out.error = e; }, [&] { out.completed = true; });
    EXPECT_TRUE(runUntil([&] { return out.completed || out.error.has_value(); }));
    return out;
  }
  // A request that got no response gives 0, which no HTTP status uses. The optional tells that
  // answer from one still awaited.
  int status(const std::string& url, const std::string& method) {
    platform::net::URLRequest r(url);
    r.method = method;
    std::optional<int> out;
    session_->dataTask(r, [&](auto& response, auto&, auto&) { out = response ? response->statusCode : 0; })
        ->resume();
    EXPECT_TRUE(runUntil([&] { return out.has_value(); }));
    return out.value_or(0);
  }
};

TEST_F(KWMediaShareTest, UploadsInChunksFollowingTheLatestRequestID) {
  // The request ID changes between replies, so an upload that kept using the first one would not
  // get through.
  server().fileServer().setRotateRequestIDs(true);
  auto content = bytesOf(8193), thumbnail = bytesOf(100, 5);
  auto out = run(KWFileServerUpload::upload(request(content, thumbnail), queue_));
  ASSERT_FALSE(out.error) << out.error->describe();
  ASSERT_EQ(out.values.size(), 1u);
  const std::string name = KWFileServerUpload::fileNameForContent(content);
  EXPECT_EQ(out.values[0].filename, name);
  EXPECT_EQ(out.values[0].md5, name.substr(0, 32));
  // Compared again after the second upload: an unchanged count shows that no chunk was sent for
  // content the server already holds.
  EXPECT_EQ(server().fileServer().chunkRequests(), 4u);
  EXPECT_EQ(server().fileServer().file(name), std::string(platform::asStringView(content)));

  // The same content again: announced, not sent.
  auto again = run(KWFileServerUpload::upload(request(content, thumbnail), queue_));
  ASSERT_EQ(again.values.size(), 1u);
  EXPECT_EQ(again.values[0].filename, name);
  EXPECT_EQ(server().fileServer().chunkRequests(), 4u);
}

TEST_F(KWMediaShareTest, FailuresEndTheUploadWithTheServersError) {
  server().fileServer().failNextChunks(1);
  auto failed = run(KWFileServerUpload::upload(request(bytesOf(5000)), queue_));
  ASSERT_TRUE(failed.error);
  EXPECT_TRUE(failed.error->is("error_chunk", 500)) << failed.error->describe();
  EXPECT_TRUE(failed.values.empty());
  // The name is computed from freshly built equal bytes, and finding nothing there shows that the
  // broken upload left no file behind.
  EXPECT_FALSE(server().fileServer().file(KWFileServerUpload::fileNameForContent(bytesOf(5000))));

  auto noToken = request(bytesOf(10));
  noToken.token.clear();
  auto refused = run(KWFileServerUpload::upload(noToken, queue_));
  ASSERT_TRUE(refused.error);
  EXPECT_TRUE(refused.error->is("error_token", 403));

  // Stopped last, since the cases above need the server's answers. The error now comes from the
  // URL loading domain and not from a server reply.
  server().stop();
  auto down = run(KWFileServerUpload::upload(request(bytesOf(10)), queue_));
  ASSERT_TRUE(down.error);
  EXPECT_EQ(down.error->domain(), platform::kURLErrorDomain);
}

TEST_F(KWMediaShareTest, TheAnnouncingReplysFileFlagOfAnyTypeIsAnAnswerNotAThrow) {
  std::string reply;
  // The handler reads reply by reference, so each round of the loops below changes the answer
  // without a new route.
  server().router().post("/odd/upload", [&reply](const devserver::HttpRequest&) {
    return devserver::HttpResponse::text(reply, 200, "application/json");
  });
  auto odd = request(bytesOf(10));
  odd.serverURL = server().httpsBaseURL() + "/odd";
  // Numbers and booleans count as a flag: the upload ends at the announcement and takes its file
  // name from the reply.
  for (const char* flag : {"1", "true", "2.5"}) {
    reply = std::string(R"({"FileName":"f","FileExist":)") + flag + "}";
    auto out = run(KWFileServerUpload::upload(odd, queue_));
    ASSERT_FALSE(out.error) << flag << " " << out.error->describe();
    ASSERT_EQ(out.values.size(), 1u) << flag;
    EXPECT_EQ(out.values[0].filename, "f");
  }
  // A string, an array or an object is not taken as a yes; the upload ends with an error and no
  // value.
  for (const char* flag : {"\"yes\"", "[]", "{}"}) {
    reply = std::string(R"({"FileName":"f","FileExist":)") + flag + "}";
    auto out = run(KWFileServerUpload::upload(odd, queue_));
    ASSERT_TRUE(out.error) << flag;
    EXPECT_TRUE(out.values.empty());
  }
}

TEST_F(KWMediaShareTest, TheStandInUploadsChecksAndCaches) {
  // This cache is for pictures being sent and is separate from the library's own cache by URL, so
  // a hit in one says nothing about the other.
  auto cache = std::make_shared<platform::webimage::ImageCache>();
  auto library = platform::webimage::WebImageManager::create(
      std::make_shared<platform::webimage::ImageCache>(), session_.get());
  KWImageCacheMediaShare media(
      cache, library, [this] { return request({}); }, queue_);
  auto picture = platform::ui::Image::solid(platform::ui::Color::rgba(0.2, 0.4, 0.6, 1), {64, 64});

  auto uploaded = run(media.uploadImage(picture, 1, 1));
  ASSERT_EQ(uploaded.values.size(), 1u) << (uploaded.error ? uploaded.error->describe() : "");
  const std::string url = media.downloadURLWithFileName(uploaded.values[0].filename, false);
  EXPECT_EQ(url, server().httpsBaseURL() + "/fileserver/download/" + uploaded.values[0].filename);
  EXPECT_EQ(media.downloadURLWithFileName("abc", true),
            server().httpsBaseURL() + "/fileserver/download/abc_tn");
  // A forwarded picture: still on the file server, then gone.
  EXPECT_EQ(status(url, "HEAD"), 200);
  server().fileServer().removeFile(uploaded.values[0].filename);
  EXPECT_EQ(status(url, "HEAD"), 404);

  // The library's cache by URL.
  EXPECT_FALSE(media.hasCachedImageForURL(url));
  media.storeImageForURL(picture, url);
  EXPECT_TRUE(media.hasCachedImageForURL(url));

  // Pictures being sent, and the copy a failed upload keeps.
  auto cached = run(media.cacheImageSignal(picture));
  ASSERT_EQ(cached.values.size(), 1u);
  const std::string key = cached.values[0].cachedURL;
  EXPECT_EQ(media.cachedImageOfType(KWImageCacheTypeThumbnail, key), picture);
  EXPECT_EQ(media.cachedImageOfType(KWImageCacheTypeResizedOriginal, key), picture);
  EXPECT_EQ(media.cachedImageOfType(KWImageCacheTypeThumbnail, "file:///tmp/other"), nullptr);
  media.saveImage(picture, "file:///tmp/kept");
  EXPECT_EQ(media.cachedImageOfType(KWImageCacheTypeResizedOriginal, "file:///tmp/kept"), picture);
  media.removeImageWithKey("file:///tmp/kept");
  // Disk work runs in the background, so the check waits for it; otherwise the result would depend
  // on timing.
  cache->waitForDiskWrites();
  EXPECT_FALSE(cache->diskImageExists("file:///tmp/kept"));

  // Two pictures of one moment keep apart.
  auto other = platform::ui::Image::solid(platform::ui::Color::red(), {8, 8});
  auto again = run(media.cacheImageSignal(other));
  ASSERT_EQ(again.values.size(), 1u);
  EXPECT_NE(again.values[0].cachedURL, key);
  EXPECT_EQ(media.cachedImageOfType(KWImageCacheTypeResizedOriginal, key), picture);

  // A kept copy outlives the memory cache: a new cache over the same folder reads it from disk.
  media.saveImage(picture, "file:///tmp/kept2");
  // The write has to be finished before the second share looks for the file.
  cache->waitForDiskWrites();
  KWImageCacheMediaShare restarted(
      std::make_shared<platform::webimage::ImageCache>(), library, [this] { return request({}); }, queue_);
  auto found = restarted.cachedImageOfType(KWImageCacheTypeResizedOriginal, "file:///tmp/kept2");
  ASSERT_TRUE(found);
  // The picture read from disk is a different object from the one saved, so sizes are compared
  // here and not pointers.
  EXPECT_EQ(found->size(), picture->size());
  EXPECT_FALSE(restarted.cachedImageOfType(KWImageCacheTypeResizedOriginal, "file:///tmp/never"));
}

}  // namespace
}  // namespace tolvan
