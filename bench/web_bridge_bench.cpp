// Parsing and dispatching 10,000 script bridge requests of mixed types (the
// bounded reader with null pruning, the type key table, the model mapping
// with its checked conversions, the single-step actions against a host and
// a stack that do nothing, and the reply texts) beside nlohmann/json parsing
// the same texts alone: the ratio is what the bridge costs over the parse
// every page message needs anyway.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchSize.h"
#include "PairedTiming.h"
#include "hub/testing/KWTestHub.h"
#include "web/bridge/KWDiscoverJSBridgeManager.h"
#include "web/bridge/KWJSBridgeAppOperations.h"
#include "web/bridge/KWJSBridgeUIOperations.h"
#include "web/bridge/KWJSBridgeViewController.h"

namespace {

using nlohmann::json;
using UnitSignal = rx::Signal<rx::Unit>;

// A hub without a session: nothing handled, nothing logged.
class BenchApp : public tolvan::KWJSBridgeAppOperations {
 public:
  int sessionType() override { return 0; }
  uint64_t currentUserID() override { return 0; }
  bool handleOldNativeURL(const platform::URL&) override { return false; }
  void handleNativeURL(const platform::URL&) override {}
  bool handleDeeplinkParams(const nlohmann::json&) override { return false; }
  void setCustomLandingBlock(std::function<void()>) override {}
  void logCmd(const std::string&, const std::string&) override {}
  bool canOpenURL(const std::string&) override { return false; }
  void downloadAndSaveImage(const platform::URL&, std::weak_ptr<tolvan::KWJSBridgeViewController>) override {}
};

// Each method that returns a signal hands back an empty one and the video player call does
// nothing, so no screen is built and the timing stays with the bridge's own work.
class BenchStack : public tolvan::KWJSBridgeUIOperations {
 public:
  UnitSignal navigateToWebViewControllerWithURL(const std::string&, bool) override {
    return UnitSignal::empty();
  }
  UnitSignal navigateToUserProfileWithUserID(uint64_t) override { return UnitSignal::empty(); }
  UnitSignal navigateToCommentListWithThreadID(const std::string&, std::optional<uint64_t>) override {
    return UnitSignal::empty();
  }
  UnitSignal navigateToCommentReplyListWithThreadID(const std::string&, uint64_t) override {
    return UnitSignal::empty();
  }
  UnitSignal presentShareViewControllerWithURL(const std::string&, uint32_t) override {
    return UnitSignal::empty();
  }
  UnitSignal presentLoginViewControllerForGuest() override { return UnitSignal::empty(); }
  void presentVideoPlayerForJSBridgeReq(const tolvan::KWDiscoverJSBridgePlayVideoRequest&) override {}
  UnitSignal navigateToTolvanTVWithChannelID(uint64_t) override { return UnitSignal::empty(); }
  UnitSignal presentImageFullScreenWithURL(const std::string&) override { return UnitSignal::empty(); }
  UnitSignal navigateToForumV2UserThreadsWithForumID(uint64_t,
                                                     const std::optional<tolvan::KWForumUser>&) override {
    return UnitSignal::empty();
  }
  UnitSignal navigateToForumV2UserProfile(uint64_t) override { return UnitSignal::empty(); }
};

class BenchHost : public tolvan::KWJSBridgeViewController {
 public:
  // The three flags carry the names of three kinds in the request mix: set_nav_state,
  // show_comments and pull_to_refresh. A kind added to the mix that needs another host feature
  // would need its flag here too.
  uint32_t jsBridgeOperations() const override {
    return tolvan::KWJSBridgeHostSetNavigationState | tolvan::KWJSBridgeHostShowCommentsEntryBar |
           tolvan::KWJSBridgeHostPullToRefresh;
  }
};

// Goes round the twelve kinds in order, so the mix is the same on every run. With 10000 texts each
// kind comes up 833 times, and the first four once more.
std::vector<std::string> requestTexts(int count) {
  // nlohmann turns a list made up only of pairs with a string first into an object, so each row
  // becomes one request. The values vary in form on purpose for the conversions: uid is a string
  // too large for 32 bits in one row and a plain number in another, hide_bar is 1 rather than
  // true, one url has spaces around it, extra is null, and the last type is an unknown name.
  const std::vector<json> kinds = {
      {{"type", "debug_log"}, {"log", "page ready"}},
      {{"type", "compatibility_check"}, {"cmd", "share_url"}},
      {{"type", "open_link"}, {"url", " https://community.test/news/1234?from=app "}, {"hide_bar", 1}},
      {{"type", "set_nav_state"}, {"title", "News"}, {"is_home", false}},
      {{"type", "navigate_profile"}, {"uid", "1234567890123"}},
      {{"type", "analytics_log"}, {"cmd", "tap"}, {"desc", "banner_3"}},
      {{"type", "show_comments"},
       {"object_id", 98765},
       {"share_url", "https://community.test/s/1"},
       {"forum_id", 7}},
      {{"type", "pull_to_refresh"}, {"enable", true}},
      {{"type", "share_url"}, {"share_url", "https://community.test/s/2"}, {"game_id", "1001"}},
      {{"type", "forum_v2_user_profile"}, {"uid", 4242}},
      {{"type", "tolvan_tv"}, {"channel_id", 77}, {"extra", nullptr}},
      {{"type", "no_such_action"}},
  };
  std::vector<std::string> texts;
  texts.reserve(count);
  // The default json type sorts its keys, so type is rarely the first field in the text: the first
  // row becomes {"log":"page ready","type":"debug_log"}.
  for (int i = 0; i < count; ++i) texts.push_back(kinds[i % kinds.size()].dump());
  return texts;
}

void BM_BridgeParseAndDispatch10k(benchmark::State& state) {
  // Built before the timing starts and read by both sides, so neither pays for making the texts
  // and both parse the same bytes.
  const auto texts = requestTexts(bench::sized(10000, 200));
  auto hub = tolvan::KWTestHub::create();
  auto bridge = tolvan::KWManager::make<tolvan::KWDiscoverJSBridgeManager>(*hub, std::make_shared<BenchApp>(),
                                                                           std::make_shared<BenchStack>());
  auto host = std::make_shared<BenchHost>();
  // Declared ahead of the callback, which holds a reference to it and must not outlive it.
  size_t answered = 0;
  // The comparison adds 1 for a reply with text and 0 for an empty one, so this counts replies and
  // not their bytes.
  const auto callback = [&answered](const std::string& reply) { answered += reply.size() != 0; };
  bench::runPaired(
      state,
      [&] {
        // Reset on each pass, so that replies from an earlier pass can't hide one that got none.
        answered = 0;
        for (const auto& text : texts) bridge->handleData(text, host, nullptr, callback);
        // A single reply is enough to pass. The check catches a bridge that answers nothing at
        // all, where the time would say little about dispatching; it does not prove that each
        // request was answered.
        if (answered == 0) state.SkipWithError("no answers");
      },
      [&] {
        // Builds the whole json value and drops it. Parse throws on malformed text, which can't
        // happen here because the texts come from dump.
        for (const auto& text : texts) benchmark::DoNotOptimize(json::parse(text));
      },
      "bridge_ms", "nlohmann_parse_ms");
}
BENCHMARK(BM_BridgeParseAndDispatch10k)->Unit(benchmark::kMillisecond);

}  // namespace
