// The sites registry against the devserver's CDN: first match, the 300 s
// refresh on the manual clock, failed downloads keeping the stored copy, the
// session-key rules (guest, parameters, the safe host and anchoring checks)
// and deep-link placeholders.
#include "config/KWSitesManager.h"

#include <gtest/gtest.h>

#include "config/KWConfigTestFixture.h"
#include "hub/KWSession.h"
#include "platform/net/URLRequest.h"
#include "rx/SignalTesting.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
// The tests serve the file and count its requests under this one path, so a count covers every
// download of the registry that reaches the server.
constexpr const char* kSitesPath = "/zub/sites_registry/sites.json";

// Replaces the session-key lookup with an answer made from the app id, so no key has to be
// fetched. An expected "key-77" therefore also shows which site's `sessionKeyAppID` was used.
class KWTestSitesManager : public KWSitesManager {
 public:
  using KWSitesManager::KWSitesManager;
  rx::Signal<std::string> sessionKeyForAppID(uint32_t appID) override {
    return rx::Signal<std::string>::just("key-" + std::to_string(appID));
  }
};

class KWSitesManagerTest : public testing::KWConfigTest {
 protected:
  // The base fixture goes first because the manager is built on `*hub_`.
  void SetUp() override {
    KWConfigTest::SetUp();
    sites_ = KWManager::make<KWTestSitesManager>(*hub_);
  }
  // The reverse of SetUp: the manager is released while the hub it was built on is still there.
  void TearDown() override {
    sites_.reset();
    KWConfigTest::TearDown();
  }
  // The argument is the list of sites, in the order they are to be tried; the enclosing "sites"
  // object is added here.
  void serve(const json& sites) { files_->setFile(kSitesPath, {{"sites", sites}}); }
  // True when the request completed, false when it ended in an error. It goes through the IfNeeded
  // variant, so a stored copy younger than 300 s would not be downloaded again.
  bool load() { return rx::testing::wait(sites_->requestSitesRegistryIfNeeded()).completed; }
  std::string withKey(const std::string& url) {
    auto out = rx::testing::first(sites_->addSessionKeyIfNeededToURL(*platform::URL::parse(url)));
    return out ? out->absoluteString() : "<none>";
  }
  std::shared_ptr<KWTestSitesManager> sites_;
};

// Both of the first two patterns match ".../a/b", so `bounces` tells which site answered: true for
// the first, false for the second. ".../z" matches just the second.
TEST_F(KWSitesManagerTest, FirstMatchingSiteInFileOrderApplies) {
  serve({{{"urlPattern", "tolvan\\.test/a"}, {"iosWebView", {{"bounces", true}}}},
         {{"urlPattern", "tolvan\\.test"}, {"iosWebView", {{"bounces", false}}}},
         {{"urlPattern", "(unclosed"}}});
  ASSERT_TRUE(load());
  auto opts = sites_->webViewOptsForURL(*platform::URL::parse("https://www.tolvan.test/a/b"));
  ASSERT_TRUE(opts && opts->bounces);
  EXPECT_TRUE(*opts->bounces);
  opts = sites_->webViewOptsForURL(*platform::URL::parse("https://www.tolvan.test/z"));
  ASSERT_TRUE(opts && opts->bounces);
  EXPECT_FALSE(*opts->bounces);
  // This URL contains the broken pattern as plain text, so a fallback to text search would find
  // it. A pattern that does not compile matches nothing instead.
  EXPECT_FALSE(sites_->sitesRegistryItemForURL(*platform::URL::parse("https://other.example/(unclosed")));
  EXPECT_FALSE(KWSitesManager::matchURL(platform::URL::parse("https://x.example/"), "(unclosed"));
  // A very long URL is not matched at all, rather than recursing through it.
  auto huge = platform::URL::parse("https://www.tolvan.test/a/?q=" + std::string(200000, 'a'));
  // Guards the dereference below: the URL has to parse, so that the refusal comes from matching
  // and not from parsing.
  ASSERT_TRUE(huge);
  EXPECT_FALSE(sites_->sitesRegistryItemForURL(*huge));
  // This pattern can match the empty text at the end of any URL, so a false answer can come only
  // from the limits and not from the URL's content.
  EXPECT_FALSE(KWSitesManager::matchURL(huge, "(a|b)*$"));
}

// The nested repetition lets the text be split in a great many ways, and neither URL contains
// ".zzz", so no split succeeds. The first site carries `bounces` true and the second false, which
// makes false the proof that the search went on past the refused pattern.
TEST_F(KWSitesManagerTest, APatternThatBacktracksWithoutEndIsRefusedAndTheNextSiteApplies) {
  serve({{{"urlPattern", "^https://(.*)*\\.zzz"}, {"iosWebView", {{"bounces", true}}}},
         {{"urlPattern", "tolvan\\.test"}, {"iosWebView", {{"bounces", false}}}}});
  ASSERT_TRUE(load());
  // Without limits the first URL alone would hold the main loop for seconds; the pattern
  // costs its step limit once and nothing after.
  for (const char* url : {"https://www.tolvan.test/zz", "https://www.tolvan.test/aaaaaaaaaaaaaaaazz"}) {
    auto opts = sites_->webViewOptsForURL(*platform::URL::parse(url));
    ASSERT_TRUE(opts && opts->bounces) << url;
    EXPECT_FALSE(*opts->bounces) << url;
  }
  const auto registry = sites_->sitesRegistry();
  ASSERT_TRUE(registry);
  // The refusal is a state of the compiled pattern that the registry holds, so it outlasts the
  // single match that caused it. The second site's pattern is a separate object and stays usable.
  EXPECT_TRUE(registry->sites()[0].regex->isRefused());
  EXPECT_FALSE(registry->sites()[1].regex->isRefused());
}

// Walks the clock past the limit in two steps: 299 s after the first copy nothing is requested,
// and 2 s more, 301 s in all, bring the second request. After that, three kinds of bad answer must
// leave "two" in place.
TEST_F(KWSitesManagerTest, RefreshesOnlyAfterThreeHundredSecondsAndKeepsTheOldCopyOnFailure) {
  serve({{{"urlPattern", "one"}}});
  sites_->didBecomeActive(nullptr);
  // `didBecomeActive` returns nothing to wait on, so the loop runs until the stored registry shows
  // up.
  ASSERT_TRUE(runUntil([&] { return sites_->sitesRegistry() != nullptr; }));
  EXPECT_EQ(files_->requestCount(kSitesPath), 1u);

  serve({{{"urlPattern", "two"}}});
  advance(299s);
  sites_->didBecomeActive(nullptr);
  // Gives a request started by mistake the time to reach the server; checking the count at once
  // would miss it.
  runUntilIdle();
  EXPECT_EQ(files_->requestCount(kSitesPath), 1u);
  // Old copy until the refresh has stored the new one.
  EXPECT_TRUE(sites_->sitesRegistryItemForURL(*platform::URL::parse("https://x/one")));

  advance(2s);
  sites_->didBecomeActive(nullptr);
  ASSERT_TRUE(runUntil(
      [&] { return sites_->sitesRegistryItemForURL(*platform::URL::parse("https://x/two")).has_value(); }));
  EXPECT_EQ(files_->requestCount(kSitesPath), 2u);

  for (auto variant :
       {devserver::ContentFiles::Variant::Malformed, devserver::ContentFiles::Variant::Missing}) {
    files_->setVariant(kSitesPath, variant);
    // The count must grow by one in each pass. Without that check, a manager that made no request
    // at all would also keep "two" and pass.
    const size_t before = files_->requestCount(kSitesPath);
    advance(301s);
    // The outcome is not checked here, since what matters is that a download was tried and the
    // stored copy survived it.
    rx::testing::wait(sites_->requestSitesRegistryIfNeeded());
    EXPECT_EQ(files_->requestCount(kSitesPath), before + 1);
    EXPECT_TRUE(sites_->sitesRegistryItemForURL(*platform::URL::parse("https://x/two")));
  }
  // A body that is JSON but not an object is refused the same way.
  files_->setFile(kSitesPath, json::array());
  advance(301s);
  // Asks for the download directly, without the age check in front, so the error of the refused
  // body is what the wait sees.
  EXPECT_FALSE(rx::testing::wait(sites_->requestSitesRegistry()).completed);
  EXPECT_TRUE(sites_->sitesRegistryItemForURL(*platform::URL::parse("https://x/two")));
}

TEST_F(KWSitesManagerTest, ASlowRefreshLeavesTheOldRegistryAnsweringUntilItLands) {
  serve({{{"urlPattern", "one"}}});
  ASSERT_TRUE(load());
  serve({{{"urlPattern", "two"}}});
  server().faults().set("GET", kSitesPath, devserver::Fault::delayed(std::chrono::milliseconds(300)));
  advance(301s);
  sites_->didBecomeActive(nullptr);
  // Waits until the server has the request and is holding its answer. If the clock moved earlier,
  // the delay could not be counted from a request that had not arrived.
  ASSERT_TRUE(runUntil([&] { return server().faults().heldAnswers() == 1; }));
  EXPECT_TRUE(sites_->sitesRegistryItemForURL(*platform::URL::parse("https://x/one")));
  EXPECT_FALSE(sites_->sitesRegistryItemForURL(*platform::URL::parse("https://x/two")));
  // Moves the clock by exactly the delay, which releases the held answer.
  advance(300ms);
  ASSERT_TRUE(runUntil(
      [&] { return sites_->sitesRegistryItemForURL(*platform::URL::parse("https://x/two")).has_value(); }));
  // The new registry replaces the old one as a whole; sites are not merged.
  EXPECT_FALSE(sites_->sitesRegistryItemForURL(*platform::URL::parse("https://x/one")));
}

// With nothing stored, each question has its own empty answer: no item, a null JSON value and not
// an empty object, and the URL handed back as it was.
TEST_F(KWSitesManagerTest, NoStoredRegistryMatchesNothing) {
  files_->setVariant(kSitesPath, devserver::ContentFiles::Variant::Missing);
  EXPECT_FALSE(load());
  EXPECT_FALSE(sites_->sitesRegistryItemForURL(*platform::URL::parse("https://www.tolvan.test/")));
  EXPECT_TRUE(sites_->deeplinkParamsForURL(*platform::URL::parse("https://www.tolvan.test/")).is_null());
  EXPECT_EQ(withKey("https://www.tolvan.test/p"), "https://www.tolvan.test/p");
}

TEST_F(KWSitesManagerTest, SessionKeyGoesOnlyToAnchoredHttpsPublisherURLsOfAUserSession) {
  serve(
      {{{"urlPattern", "https://www\\.tolvan\\.test/"}, {"sessionKeyAppID", 77}},
       {{"urlPattern", "https://shop\\.tolvan\\.test/"}, {"sessionKeyAppID", 78}, {"sessionKeyParam", "sk"}},
       {{"urlPattern", "https://.*\\.example/"}, {"sessionKeyAppID", 79}},
       {{"urlPattern", "https://plain\\.tolvan\\.test/"}}});
  ASSERT_TRUE(load());
  hub_->setLocale("en");

  // The same URL gets a key further down under a user session, so the session type alone makes the
  // difference. `sessionKeyForURL` reports the guest as an error, code 6, while
  // `addSessionKeyIfNeededToURL` answers with the plain URL.
  hub_->setSession(std::make_shared<KWSession>(KWSessionTypeGuest));
  EXPECT_EQ(withKey("https://www.tolvan.test/p"), "https://www.tolvan.test/p");
  auto guest =
      rx::testing::wait(sites_->sessionKeyForURL(*platform::URL::parse("https://www.tolvan.test/p")));
  ASSERT_TRUE(guest.error);
  EXPECT_EQ(guest.error->code(), 6);

  hub_->setSession(std::make_shared<KWSessionUser>(7));
  // Read from the hub after the session is set, so the expected URLs do not depend on the
  // fixture's default region.
  const std::string region = hub_->region();
  // Missing parameters are added in the order lang, region, key. A `lang` already in the URL wins:
  // "?lang=th" stays while the hub's locale is "en". The shop site shows its own parameter name,
  // "sk", in place of "session_key".
  struct Case {
    std::string url;
    std::string expected;
  } cases[] = {
      {"https://www.tolvan.test/p",
       "https://www.tolvan.test/p?lang=en&region=" + region + "&session_key=key-77"},
      {"https://www.tolvan.test/p?lang=th",
       "https://www.tolvan.test/p?lang=th&region=" + region + "&session_key=key-77"},
      {"https://shop.tolvan.test/", "https://shop.tolvan.test/?lang=en&region=" + region + "&sk=key-78"},
      // Plain http, a host outside the publisher's domains, a site without an app id.
      {"http://www.tolvan.test/p", "http://www.tolvan.test/p"},
      {"https://evil.example/", "https://evil.example/"},
      {"https://plain.tolvan.test/", "https://plain.tolvan.test/"},
      // Merely containing a pattern is not matching it from the start.
      {"https://www.tolvan.test.evil.example/?u=https://www.tolvan.test/",
       "https://www.tolvan.test.evil.example/?u=https://www.tolvan.test/"},
      {"https://x.tolvan.test/?next=https://www.tolvan.test/",
       "https://x.tolvan.test/?next=https://www.tolvan.test/"},
  };
  for (const auto& c : cases) EXPECT_EQ(withKey(c.url), c.expected) << c.url;
  // This site matches but names no app id, which gives code 1 and so can be told from the guest's
  // code 6.
  auto none =
      rx::testing::wait(sites_->sessionKeyForURL(*platform::URL::parse("https://plain.tolvan.test/")));
  ASSERT_TRUE(none.error);
  EXPECT_EQ(none.error->code(), 1);
}

// Against "/x/42" the pattern gives $0 = "/x/42" and $1 = "42". Group 2 exists but took no part in
// the match, so "$2" becomes empty text; there is no group 5, so "$5" stays as written. A site
// with a plain `deeplink` object returns it unchanged.
TEST_F(KWSitesManagerTest, DeepLinkPlaceholdersTakeTheCaptureGroups) {
  serve({{{"urlPattern", "/x/(\\d+)(/y)?"},
          {"deeplink_from_regex", {{"a", "$1"}, {"b", "$0"}, {"c", "$5"}, {"d", "$2"}}}},
         {{"urlPattern", "fixed"}, {"deeplink", {{"type", "forum"}}}}});
  ASSERT_TRUE(load());
  auto params = sites_->deeplinkParamsForURL(*platform::URL::parse("https://h.test/x/42"));
  EXPECT_EQ(params, (json{{"a", "42"}, {"b", "/x/42"}, {"c", "$5"}, {"d", ""}}));
  EXPECT_EQ(sites_->deeplinkParamsForURL(*platform::URL::parse("https://h.test/fixed")),
            (json{{"type", "forum"}}));
}

TEST_F(KWSitesManagerTest, CachingQuestionsFollowTheSiteOfThePage) {
  serve({{{"urlPattern", "tolvan\\.test/game"},
          {"iosWebView", {{"caching", {{"mode", "reloadIfNotEqual"}}}}},
          {"caching", {{"staticFiles", {"\\.png$"}}}}}});
  ASSERT_TRUE(load());
  EXPECT_TRUE(sites_->isHTMLCachingEnabledForURL(*platform::URL::parse("https://www.tolvan.test/game")));
  EXPECT_FALSE(sites_->isHTMLCachingEnabledForURL(*platform::URL::parse("https://www.tolvan.test/other")));
  // The image's own host belongs to no site in the file. Without a Referer there is no page to
  // take the rules from, so the answer is no.
  platform::net::URLRequest request("https://img.example/a.png");
  EXPECT_FALSE(sites_->isStaticFileCachingEnabledForRequest(request));
  // The Referer names the game page, whose `staticFiles` pattern then decides on the requested
  // file: "a.png" matches and "a.js" does not.
  request.setHeader("Referer", "https://www.tolvan.test/game");
  EXPECT_TRUE(sites_->isStaticFileCachingEnabledForRequest(request));
  request.url = "https://img.example/a.js";
  EXPECT_FALSE(sites_->isStaticFileCachingEnabledForRequest(request));

  // The header marks a request for a page with HTML caching on; a page without a matching site
  // gets a request that lacks it.
  EXPECT_EQ(sites_->HTMLCachingRequestForURLIfNeeded(*platform::URL::parse("https://www.tolvan.test/game"))
                .header("X-KWCache"),
            "updateCacheWithoutReload");
  EXPECT_FALSE(sites_->HTMLCachingRequestForURLIfNeeded(*platform::URL::parse("https://www.tolvan.test/x"))
                   .header("X-KWCache"));
  std::vector<std::string> updated;
  auto sub = sites_->didUpdateCacheForRequest().subscribeNext(
      [&](const platform::net::URLRequest& r) { updated.push_back(r.url); });
  // Both updates are reported, but just the game page's site has the mode "reloadIfNotEqual", so
  // one URL is announced. The list is compared without running the loop, so the announcement has
  // to arrive during the call.
  sites_->cacheHandlerDidUpdateCache(platform::net::URLRequest("https://www.tolvan.test/game"));
  sites_->cacheHandlerDidUpdateCache(platform::net::URLRequest("https://www.tolvan.test/other"));
  EXPECT_EQ(updated, std::vector<std::string>{"https://www.tolvan.test/game"});
}

}  // namespace
}  // namespace tolvan
