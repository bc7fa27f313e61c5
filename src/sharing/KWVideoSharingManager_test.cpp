/*
 * Drives whole uploads through the manager against the fixture's test services and checks what
 * these recorded: content ranges, stored bytes, token requests and upload ids. Breaks and odd
 * answers are scripted before the call they should hit, and the result of a failed call is fed to
 * the next one. The fixture also searches the captured log for the session key after each of its
 * tests. The last test needs no service and hands probe texts straight to the parser.
 */
#include "sharing/KWVideoSharingManager.h"

#include <gtest/gtest.h>

#include "sharing/KWSharingTestFixture.h"
#include "sharing/KWVideoSharingError.h"
#include "util/KWErrorUtility.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

using platform::Bytes;

// Must stay a text that nothing else logs, because the teardown searches the log for it.
constexpr std::string_view kSessionKey = "session-10001-1";

class KWVideoSharingManagerTest : public testing::KWSharingTest {
 protected:
  void SetUp() override {
    KWSharingTest::SetUp();
    KWVideoSharingManager::Hooks hooks;
    // Reads guest_ at the time of the request, so a test can turn into a guest halfway through.
    hooks.sessionKeyForURL = [this](const std::string& url) {
      tokenURLs_.push_back(url);
      if (guest_) return rx::Signal<std::string>::error(KWErrorUtility::wrongSessionError());
      return rx::Signal<std::string>::just(std::string(kSessionKey));
    };
    manager_ = KWManager::make<KWVideoSharingManager>(*hub_, std::move(hooks));
  }
  void TearDown() override {
    // The manager refers to the hub, so it goes before the base fixture is torn down.
    manager_.reset();
    // Whatever a test went through, the session key reached no log line.
    EXPECT_FALSE(log_.contains(kSessionKey));
    // With an empty log the check above would pass without proving anything.
    EXPECT_FALSE(log_.lines().empty());
    KWSharingTest::TearDown();
  }
  static Bytes video(size_t size) {
    Bytes bytes(size);
    // Gives 3, 10, 17 and so on, wrapping from 255 at index 36 to 6 at index 37. The pattern
    // repeats only after 256 bytes, so bytes stored at a wrong offset show up in a comparison.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    return bytes;
  }
  // The upload's id is the last path segment of its URL. An id the service does not hold gives a
  // marker text, so a comparison fails readably instead of crashing.
  std::string stored(const std::string& uploadURL) {
    auto id = uploadURL.substr(uploadURL.rfind('/') + 1);
    auto upload = videos_->upload(id);
    return upload ? upload->stored : std::string("<none>");
  }
  static std::string text(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }
  // The ranges of the PUTs that carried (or completed) bytes, in order.
  std::vector<std::string> puts() const {
    auto all = videos_->contentRanges();
    std::erase(all, std::string("bytes */*"));
    return all;
  }
  // The result a failed upload hands back.
  static KWVideoSharingResult resultOf(const rx::testing::Recording<std::string>& r) {
    // ASSERT macros cannot be used in a function that returns a value, so a missing result is
    // reported here and an empty one is returned to let the test go on.
    EXPECT_TRUE(r.error);
    auto result = r.error ? KWVideoSharingResult::sharingResultFromError(*r.error) : std::nullopt;
    EXPECT_TRUE(result);
    return result.value_or(KWVideoSharingResult());
  }

  KWLogCapture log_;
  bool guest_ = false;
  std::vector<std::string> tokenURLs_;
  std::shared_ptr<KWVideoSharingManager> manager_;
};

TEST_F(KWVideoSharingManagerTest, AnUploadGoesUpInOnePutAndTheTokenIsCachedUntilLogout) {
  const Bytes data = video(500);
  auto first = wait(manager_->uploadVideo(data, "ignored"));
  ASSERT_FALSE(first.error) << first.error->describe();
  ASSERT_EQ(first.values.size(), 1u);
  EXPECT_NE(first.values[0].find("/video/"), std::string::npos);  // its preview is below "/preview/"
  // The list includes probes, so this exact match also shows that a first upload does not probe.
  EXPECT_EQ(videos_->contentRanges(), std::vector<std::string>{"bytes 0-499/500"});
  ASSERT_EQ(tokenURLs_.size(), 1u);
  EXPECT_EQ(tokenURLs_[0], "https://video-token.devserver.test/videosharing/api/token/get/");

  // Within 90 minutes the cached token serves; after a logout a new one is asked for.
  advance(std::chrono::minutes(89));
  ASSERT_FALSE(wait(manager_->uploadVideo(video(10), "")).error);
  EXPECT_EQ(videos_->tokenRequests(), 1);
  manager_->willLogout();
  ASSERT_FALSE(wait(manager_->uploadVideo(video(10), "")).error);
  EXPECT_EQ(videos_->tokenRequests(), 2);
}

TEST_F(KWVideoSharingManagerTest, ABrokenUploadResumesFromTheServersOffsetWithoutResendingBytes) {
  const Bytes data = video(500);
  videos_->breakNextUploadAfter(200);
  auto broken = wait(manager_->uploadVideo(data, ""));
  KWVideoSharingResult result = resultOf(broken);
  EXPECT_EQ(result.exportedVideo, data);
  ASSERT_TRUE(result.uploadURL);
  // The service kept what arrived before the break, 200 of the 500 bytes, and the next PUT has to
  // start there.
  EXPECT_EQ(stored(*result.uploadURL), text(data).substr(0, 200));

  // The resumed PUT breaks as well: the result comes back for another try.
  const auto uploadURL = result.uploadURL;
  // Counts from the resumed PUT: 200 bytes held plus 100 more make 300, the start of the third
  // range expected below.
  videos_->breakNextUploadAfter(100);
  result = resultOf(wait(manager_->continueVideoUpload(result, "")));
  EXPECT_EQ(result.uploadURL, uploadURL);
  EXPECT_EQ(result.exportedVideo, data);

  auto done = wait(manager_->continueVideoUpload(result, ""));
  ASSERT_FALSE(done.error) << done.error->describe();
  EXPECT_EQ(stored(*result.uploadURL), text(data));
  // Each PUT started where the service's bytes ended (probes aside).
  EXPECT_EQ(videos_->overlappingBytes(), 0u);
  EXPECT_EQ(puts(), (std::vector<std::string>{"bytes 0-499/500", "bytes 200-499/500", "bytes 300-499/500"}));
  // One request for all three calls: the upload URL alone is enough to resume.
  EXPECT_EQ(videos_->tokenRequests(), 1);
}

TEST_F(KWVideoSharingManagerTest, AnUnknownUploadOrANonsenseProbeStartsOverWithANewUploadURL) {
  const Bytes data = video(500);
  videos_->breakNextUploadAfter(200);
  // Each case reuses this result. Its URL keeps naming the first upload, which holds 200 bytes, so
  // an ordinary probe would lead to a resume at 200.
  KWVideoSharingResult result = resultOf(wait(manager_->uploadVideo(data, "")));
  // "300-100" ends before it begins, and "0-500" claims byte 500 of a video whose last byte is
  // 499. Once the uploads are forgotten, the probe finds nothing under the old URL.
  struct Case {
    const char* name;
    std::function<void()> script;
  } cases[] = {
      {"span backwards", [&] { videos_->scriptNextProbe(308, "300-100"); }},
      {"span beyond the end", [&] { videos_->scriptNextProbe(308, "0-500"); }},
      {"gone", [&] { videos_->forgetUploads(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t uploadsBefore = videos_->uploadIDs().size();
    c.script();
    auto done = wait(manager_->continueVideoUpload(result, ""));
    ASSERT_FALSE(done.error) << done.error->describe();
    auto ids = videos_->uploadIDs();
    ASSERT_GE(ids.size(), 1u);
    // Forgetting clears the service's list, so the new upload stands there alone; in the other
    // cases it adds one to the uploads before it.
    EXPECT_EQ(ids.size(), std::string(c.name) == "gone" ? 1u : uploadsBefore + 1);
    // The full range shows that none of the 200 bytes held under the old URL were counted on.
    EXPECT_EQ(puts().back(), "bytes 0-499/500");
  }
}

TEST_F(KWVideoSharingManagerTest, APutAnsweredIncompleteCarriesBytesAndURLSoTheNextTryProbesFirst) {
  devserver::Fault incomplete = devserver::Fault::withStatus(308);
  // Once only: the probe and the completing request are PUTs to the same path and must get real
  // answers.
  incomplete.times = 1;
  server().faults().set("PUT", "/rup/upload/*", incomplete);
  auto r = wait(manager_->uploadVideo(video(50), ""));
  ASSERT_TRUE(r.error);
  EXPECT_TRUE(isVideoSharingErrorWithCode(*r.error, KWVideoSharingErrorUploadIncomplete));
  auto result = resultOf(r);
  EXPECT_EQ(result.exportedVideo.size(), 50u);
  ASSERT_TRUE(result.uploadURL);
  // The service stored all 50 bytes although it said otherwise: the probe finds them complete.
  auto done = wait(manager_->continueVideoUpload(result, ""));
  ASSERT_FALSE(done.error) << done.error->describe();
  // The probe answers with 0-49, which leaves the range {50, 0}, so the second PUT carries no
  // bytes.
  EXPECT_EQ(puts(), (std::vector<std::string>{"bytes 0-49/50", "bytes */50"}));
  EXPECT_EQ(videos_->overlappingBytes(), 0u);
}

TEST_F(KWVideoSharingManagerTest, TokenServiceErrorsMapToTheirCodesAndKeepTheBytes) {
  const std::pair<const char*, int64_t> cases[] = {
      {"error_server", KWVideoSharingErrorTokenServer},
      {"error_invalid_session_key", KWVideoSharingErrorInvalidSessionKey},
      {"error_expired_session_key", KWVideoSharingErrorExpiredSessionKey},
      {"error_invalid_uid", KWVideoSharingErrorInvalidUID},
      {"error_session_key_uid_not_match", KWVideoSharingErrorSessionKeyUIDMismatch},
      {"error_other", KWVideoSharingErrorTokenOther},
  };
  for (const auto& [text, code] : cases) {
    SCOPED_TRACE(text);
    // Each case needs its own token request, so this also relies on a failure leaving nothing in
    // the token cache.
    videos_->failNextTokenRequest(text);
    auto r = wait(manager_->uploadVideo(video(5), ""));
    ASSERT_TRUE(r.error);
    EXPECT_TRUE(isVideoSharingErrorWithCode(*r.error, code)) << r.error->describe();
    auto result = resultOf(r);
    EXPECT_EQ(result.exportedVideo.size(), 5u);
    // The chain broke before an upload URL was asked for, so the result holds only the bytes.
    EXPECT_FALSE(result.uploadURL);
  }
  // A guest has no session key for the token service.
  guest_ = true;
  // No upload above got a token, so the cache cannot serve this one and the hook is asked.
  auto r = wait(manager_->uploadVideo(video(5), ""));
  ASSERT_TRUE(r.error);
  const auto wrongSession = KWErrorUtility::wrongSessionError();
  EXPECT_TRUE(r.error->is(wrongSession.domain(), wrongSession.code())) << r.error->describe();
}

TEST_F(KWVideoSharingManagerTest, TheSessionKeyNeverGoesToATokenServiceOverPlainHttp) {
  // A copy is changed and then installed, so the configuration object in use so far stays as it
  // was.
  auto config = std::make_shared<platform::Configuration>(*platform::Configuration::current());
  config->merge({{"hosts", {{"live", {{"videoSharingToken", {{"scheme", "http"}}}}}}}});
  platform::Configuration::setCurrent(config);
  auto r = wait(manager_->uploadVideo(video(5), ""));
  ASSERT_TRUE(r.error);
  const auto wrongParam = KWErrorUtility::wrongParamError();
  EXPECT_TRUE(r.error->is(wrongParam.domain(), wrongParam.code())) << r.error->describe();
  EXPECT_EQ(videos_->tokenRequests(), 0);
  // The scheme is checked before anything is sent, so no other request may appear either.
  EXPECT_TRUE(server().requestLog().requests().empty());
}

TEST(KWVideoSharingProbeTest, TheMissingPartFollowsTheStoredSpanFromTheStart) {
  using WS = KWVideoSharingWebService;
  // A code of 1 is the nil-result error for a text that cannot be read as a span; 2 is the
  // wrong-result error for a span that reads well but cannot be resumed from. "0--1" is the answer
  // for an upload that holds nothing yet.
  struct Case {
    std::optional<std::string> message;
    std::optional<KWVideoSharingByteRange> missing;
    int64_t clientCode = 0;
  } cases[] = {
      {"0-199", KWVideoSharingByteRange{200, 300}},
      {"0--1", KWVideoSharingByteRange{0, 500}},
      {"0-499", KWVideoSharingByteRange{500, 0}},
      {"300-100", std::nullopt, 2},
      {"0-500", std::nullopt, 2},
      // A span that does not start at 0 leaves a hole resuming cannot fill.
      {"100-199", std::nullopt, 2},
      {"0-1-2", std::nullopt, 1},
      {"abc", std::nullopt, 1},
      {"-5", std::nullopt, 1},
      {std::nullopt, std::nullopt, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message.value_or("<none>"));
    auto range = WS::missingRangeFromProbe(c.message, 500);
    if (c.missing) {
      ASSERT_TRUE(range);
      EXPECT_EQ(range->offset, c.missing->offset);
      EXPECT_EQ(range->length, c.missing->length);
    } else {
      ASSERT_FALSE(range);
      EXPECT_EQ(range.error().code(), c.clientCode);
    }
  }
  // The end is inclusive: 200 + 300 - 1 = 499.
  EXPECT_EQ(WS::contentRange({200, 300}, 500), "bytes 200-499/500");
}

}  // namespace
}  // namespace tolvan
