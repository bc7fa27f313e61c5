/*
 * Drives the image view mostly as a script would, through the manager's setProperty, and checks
 * the recorded events and the view's state. The fixture stores each event in order. Reloads are
 * queued on the main loop, so a test sets properties first and then runs the loop; changes made
 * without running it in between count as one. Downloads are either made to fail on a local port or
 * answered by a protocol class defined here.
 */
#include "scriptui/image/KWRCTImageView.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/net/URLProtocol.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageCodec.h"
#include "platform/webimage/WebImageManager.h"
#include "scriptui/image/KWRCTImageViewManager.h"

namespace tolvan {
namespace {

using nlohmann::json;

// Answers "https://pieces.test/..." with a picture in two pieces, announcing
// its length or not.
class KWRCTPiecesProtocol : public platform::net::URLProtocol {
 public:
  // Static because the factory passed to registerClass creates the instances, so the test has no
  // object to configure.
  static inline platform::Bytes body;
  static inline bool announceLength = true;
  using URLProtocol::URLProtocol;
  void startLoading() override {
    auto c = client();
    if (!c) return;
    platform::net::HTTPHeaders headers;
    // Without this header the receiver has no length to go by, which is the case the view reports
    // as 0.
    if (announceLength) headers.add("Content-Length", std::to_string(body.size()));
    c->didReceiveResponse(platform::net::HTTPURLResponse{request().url, 200, headers});
    // Rounds down for an odd size, just as the expected first progress value in the test does.
    const auto half = body.begin() + static_cast<std::ptrdiff_t>(body.size() / 2);
    c->didLoadData(platform::Bytes(body.begin(), half));
    c->didLoadData(platform::Bytes(half, body.end()));
    c->didFinishLoading();
  }
  void stopLoading() override {}
};

class KWRCTImageViewTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // The callback captures the fixture, so events sent while the loop runs land in events_. The
    // cast holds because the manager makes this very type.
    view_ = std::static_pointer_cast<KWRCTImageView>(
        manager_.viewWithEvents([this](const std::string& event, const json& body) {
          events_.push_back({event, body});
        }));
  }
  std::string writePNG(const std::filesystem::path& path) {
    auto image = platform::ui::Image::solid(platform::Color::rgba(0.2, 0.4, 0.6), {4, 4});
    auto png = platform::ui::encodePNG(*image);
    EXPECT_TRUE(png && platform::writeFileAtomically(path, std::span<const uint8_t>(*png)));
    return "file://" + path.string();
  }
  KWRCTImageViewManager manager_;
  std::shared_ptr<KWRCTImageView> view_;
  std::vector<std::pair<std::string, json>> events_;
};

TEST_F(KWRCTImageViewTest, ResourceNamesAreBaseNamesAndNeverPaths) {
  struct Case {
    const char* source;
    std::optional<std::string> name;
  };
  // "a/b/" has nothing after its last slash, and ".." begins with a dot, so neither gives a name.
  // The query of the first address is dropped before its extension.
  const Case cases[] = {{"https://cdn.tolvan.test/a/tabIcon_home.png?x=1", "tabIcon_home"},
                        {"tabIcon_me", "tabIcon_me"},
                        {"file:///x/y/news_1.jpg", "news_1"},
                        {"https://cdn.tolvan.test/..", std::nullopt},
                        {"..", std::nullopt},
                        {"a/b/", std::nullopt},
                        {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(KWRCTImageView::resourceNameOf(c.source), c.name) << c.source;
}

TEST_F(KWRCTImageViewTest, ChangesInOneTurnReloadOnceAndNilAlwaysReloads) {
  // Three changes follow before the loop runs: a source, a tint and no source. The single reload
  // sees only the last state, so "nothing-here" is never looked up.
  manager_.setProperty(*view_, "source", {{"uri", "nothing-here"}});
  manager_.setProperty(*view_, "tintColor", "#ff0000");
  EXPECT_TRUE(view_->reloadScheduled());
  EXPECT_EQ(view_->renderingMode(), platform::ui::ImageRenderingMode::AlwaysTemplate);
  manager_.setProperty(*view_, "source", nullptr);
  runUntilIdle();
  // The source is already empty, yet this reloads again and accounts for the second of the two
  // events.
  manager_.setProperty(*view_, "source", nullptr);
  runUntilIdle();
  ASSERT_EQ(events_.size(), 2u);
  EXPECT_EQ(events_[0], (std::pair<std::string, json>{"onError", {{"error", "error_image_nil"}}}));
  // The same text again does not reload; clearing the tint does.
  events_.clear();
  manager_.setProperty(*view_, "source", {{"uri", "x"}});
  runUntilIdle();
  const auto after = events_.size();
  // The earlier reload has run and reset the flag, so it would be set here only if the equal text
  // had scheduled another.
  manager_.setProperty(*view_, "source", {{"uri", "x"}});
  EXPECT_FALSE(view_->reloadScheduled());
  // Going from AlwaysTemplate back to Automatic is a change of mode, and that is what schedules
  // the reload.
  manager_.setProperty(*view_, "tintColor", nullptr);
  EXPECT_EQ(view_->renderingMode(), platform::ui::ImageRenderingMode::Automatic);
  EXPECT_TRUE(view_->reloadScheduled());
  runUntilIdle();
  EXPECT_GE(events_.size(), after);
}

TEST_F(KWRCTImageViewTest, FilesLoadOnlyBelowTheDataRoot) {
  // The base names used in this test must not match an app resource, because a resource would be
  // shown before the file is considered.
  const auto inside = writePNG(platform::appPaths().root / "pic.png");
  manager_.setProperty(*view_, "source", {{"uri", inside}});
  runUntilIdle();
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_EQ(events_[0].first, "onCompletion");
  ASSERT_TRUE(view_->image());
  // Outside the data root, and a path that climbs out of it: nothing shown, nothing sent.
  view_->setImage(nullptr);
  const auto outside = writePNG(tempDir() / "outside.png");
  // Skipped when the temporary directory itself lies below the data root, since the file would
  // then be allowed.
  if (outside.find(platform::appPaths().root.string()) == std::string::npos) {
    manager_.setProperty(*view_, "source", {{"uri", outside}});
    runUntilIdle();
  }
  // The text begins with the data root, but resolving ".." puts the file one directory above it.
  manager_.setProperty(*view_, "source",
                       {{"uri", "file://" + (platform::appPaths().root / ".." / "x.png").string()}});
  runUntilIdle();
  // The one event is still the completion of the first file.
  EXPECT_EQ(events_.size(), 1u);
  EXPECT_FALSE(view_->image());
}

TEST_F(KWRCTImageViewTest, AResourceOfTheSameNameWinsOverTheDownload) {
  // The test means something only if this resource exists, so that is established first.
  ASSERT_TRUE(platform::ui::ImageAssets::shared().named("tabIcon_home"));
  manager_.setProperty(*view_, "source", {{"uri", "https://127.0.0.1:9/icons/tabIcon_home.png"}});
  runUntilIdle();
  // The address has a valid form and would be downloaded if the resource lookup did not come
  // first.
  EXPECT_FALSE(platform::webimage::WebImageManager::shared()->isRunning());
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_EQ(events_[0], (std::pair<std::string, json>{
                            "onCompletion", {{"uri", "https://127.0.0.1:9/icons/tabIcon_home.png"}}}));
  EXPECT_TRUE(view_->image());
}

TEST_F(KWRCTImageViewTest, ADownloadForAnOldSourceIsDropped) {
  // Nothing listens on port 9: the load fails, but only after the source changed.
  manager_.setProperty(*view_, "source", {{"uri", "https://127.0.0.1:9/old.png"}});
  // The loop has to run here so the download starts; otherwise both changes would merge into one
  // reload and nothing would be left to drop.
  runUntilIdle();
  manager_.setProperty(*view_, "source", nullptr);
  runUntilIdle();
  ASSERT_TRUE(runUntil([&] { return !platform::webimage::WebImageManager::shared()->isRunning(); }));
  // Once the manager is idle, this lets any callback still queued reach the view before the events
  // are counted.
  runUntilIdle();
  // Only the cleared source reports. An error from the dropped download would add a second event,
  // with a "uri" in it.
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_EQ(events_[0].second, (json{{"error", "error_image_nil"}}));
}

TEST_F(KWRCTImageViewTest, ADownloadReportsItsProgressBeforeItsCompletion) {
  platform::net::URLProtocol::registerClass(
      "rct-pieces",
      [](const platform::net::URLRequest& r) { return r.url.rfind("https://pieces.test/", 0) == 0; },
      [](const platform::net::URLRequest& r, std::weak_ptr<platform::net::URLProtocolClient> c) {
        return std::make_shared<KWRCTPiecesProtocol>(r, std::move(c));
      });
  auto png =
      platform::ui::encodePNG(*platform::ui::Image::solid(platform::Color::rgba(0.9, 0.1, 0.1), {8, 8}));
  ASSERT_TRUE(png);
  KWRCTPiecesProtocol::body = *png;
  const auto total = static_cast<int64_t>(png->size());
  const auto half = total / 2;
  struct Case {
    const char* uri;
    bool announced;
    int64_t expected;  // what the event names: 0 for a length never announced
  };
  // Each case has its own address, so the picture cached by the first cannot answer the second and
  // skip its progress.
  for (const Case& c : {Case{"https://pieces.test/announced.png", true, total},
                        Case{"https://pieces.test/unannounced.png", false, 0}}) {
    SCOPED_TRACE(c.uri);
    KWRCTPiecesProtocol::announceLength = c.announced;
    events_.clear();
    manager_.setProperty(*view_, "source", {{"uri", c.uri}});
    // Progress events do not end the wait; a completion or an error does, so a failed load shows
    // up as a mismatch below and not as a timeout.
    ASSERT_TRUE(runUntil([&] { return !events_.empty() && events_.back().first != "onProgress"; }));
    // The received size is cumulative: half after the first piece, then the total. Comparing whole
    // lists also fixes the order and rules out extra events.
    const std::vector<std::pair<std::string, json>> expected{
        {"onProgress", {{"receivedSize", half}, {"expectedSize", c.expected}, {"uri", c.uri}}},
        {"onProgress", {{"receivedSize", total}, {"expectedSize", c.expected}, {"uri", c.uri}}},
        {"onCompletion", {{"uri", c.uri}}}};
    EXPECT_EQ(events_, expected);
  }
  // From the cache the picture comes without progress.
  manager_.setProperty(*view_, "source", nullptr);
  runUntilIdle();
  // Removes the error that clearing the source has just sent.
  events_.clear();
  manager_.setProperty(*view_, "source", {{"uri", "https://pieces.test/announced.png"}});
  ASSERT_TRUE(runUntil([&] { return !events_.empty(); }));
  // Keeps the loop going after the first event, so that a late or repeated one would be caught by
  // the comparison.
  runUntilIdle();
  EXPECT_EQ(events_, (std::vector<std::pair<std::string, json>>{
                         {"onCompletion", {{"uri", "https://pieces.test/announced.png"}}}}));
  // The registration is made by class and not by fixture, so it is taken back here to keep it from
  // answering other tests.
  platform::net::URLProtocol::unregisterClass("rct-pieces");
}

}  // namespace
}  // namespace tolvan
