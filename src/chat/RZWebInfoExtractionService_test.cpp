/*
 * Checks the preview item, the link policy, the service and its settings. The service tests run
 * real requests through the fixture's queue to a local development server, whose pages, faults and
 * routes are set up before each request. A helper starts an extraction, turns the loop until it is
 * answered and then lets the loop go idle, so a second answer would be noticed. Request counts
 * from the server's log show what was sent and, for refused pages, that nothing was.
 */
#include "chat/RZWebInfoExtractionService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "chat/RZLinkTargetPolicy.h"
#include "chat/RZWebInfoExtractionItem.h"
#include "devserver/LinkPreviewExtractor.h"
#include "devserver/NetTestFixture.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/net/URLSession.h"
#include "webapi/RZURLConnection.h"
#include "webapi/RZURLConnectionTestFixture.h"

namespace tolvan {
namespace {

// Written with the reply's keys, not the member names, so that dictionary() can be compared with
// it directly. The space in "url" is there for the domain() check.
const nlohmann::json kFullReply = {{"title", "Arena"},
                                   {"desc", "Season three"},
                                   {"url", "https://games.tolvan.test/a b"},
                                   {"pic", "https://cdn.tolvan.test/a.png"},
                                   {"type", "game"}};

TEST(RZWebInfoExtractionItemTest, ReplyKeysDictionaryJsonAndArchiveAgree) {
  RZWebInfoExtractionItem item(kFullReply);
  EXPECT_EQ(item.content, "Season three");
  EXPECT_EQ(item.imageUrlString, "https://cdn.tolvan.test/a.png");
  EXPECT_EQ(item.dictionary(), kFullReply);
  EXPECT_EQ(RZWebInfoExtractionItem::initWithJSONString(item.JSONString())->dictionary(), kFullReply);
  // The space in the page's address is escaped before its host is read.
  EXPECT_EQ(item.domain(), "games.tolvan.test");

  // The archive names its root object by class name, so the name is registered before anything is
  // read back.
  RZWebInfoExtractionItem::registerClass();
  auto data = platform::KeyedArchiver::archivedDataWithRootObject(item);
  ASSERT_TRUE(data);
  auto back = platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<RZWebInfoExtractionItem>(
      *data, "RZWebInfoExtractionItem");
  ASSERT_TRUE(back);
  EXPECT_EQ((*back)->dictionary(), kFullReply);

  // Missing keys, and values that are not text, leave members absent.
  RZWebInfoExtractionItem partial(nlohmann::json{{"title", "T"}, {"pic", 7}});
  // The number under "pic" is dropped and not turned into "7", so only the title is written out
  // again.
  EXPECT_EQ(partial.dictionary(), (nlohmann::json{{"title", "T"}}));
  EXPECT_EQ(partial.domain(), "");
  EXPECT_EQ(RZWebInfoExtractionItem::initWithJSONString("[1]")->dictionary(), nlohmann::json::object());
}

TEST(RZLinkTargetPolicyTest, OnlyPublicHttpAddressesUnlessAllowedForTests) {
  RZLinkTargetPolicy policy;
  for (const char* url : {"https://games.tolvan.test/share?id=1", "http://93.184.216.34/",
                          "http://[2001:db8::1]/", "http://172.32.0.1/"}) {
    EXPECT_TRUE(policy.allows(url)) << url;
  }
  for (const char* url : {"file:///etc/passwd",
                          "javascript:alert(1)",
                          "ftp://games.tolvan.test/",
                          "mailto:a@b.c",
                          "http://127.0.0.1/",
                          "http://localhost:8080/",
                          "http://app.localhost/",
                          "http://[::1]/",
                          "http://[::ffff:10.0.0.1]/",
                          "http://[fe80::1]/",
                          "http://[::127.0.0.1]/",
                          "http://[::7f00:1]/",
                          "http://[::8.8.8.8]/",
                          "http://[64:ff9b::7f00:1]/",
                          "http://[64:ff9b::10.0.0.1]/",
                          "http://[64:ff9b:1::a00:1]/",
                          "http://127.0.0.1%2f@games.example/",
                          "http://games.example%2f@127.0.0.1/",
                          "http://%31%32%37.0.0.1/",
                          "http://[fd00::5]/",
                          "http://10.1.2.3/",
                          "http://172.16.0.9/",
                          "http://192.168.1.1/",
                          "http://169.254.169.254/latest/meta-data",
                          "http://0.0.0.0/",
                          "http://2130706433/",
                          "http://0x7f.1/",
                          "http://100.64.0.1/",
                          "not a url"}) {
    EXPECT_FALSE(policy.allows(url)) << url;
  }
  RZLinkTargetPolicy forTests({"127.0.0.1"});
  EXPECT_TRUE(forTests.allows("http://127.0.0.1:8080/page"));
  EXPECT_FALSE(forTests.allows("http://localhost/"));
}

// What the completion delivered, and how often; the count tells an answer that came twice from one
// that came once.
struct WebInfoOutcome {
  std::shared_ptr<RZWebInfoExtractionItem> item;
  std::optional<platform::Error> error;
  int calls = 0;
};

// Builds services on the fixture's server and queue, and runs one extraction to its end.
class RZWebInfoExtractionServiceTest : public testing::RZURLConnectionTest {
 protected:
  RZWebInfoExtractionService service(std::vector<std::string> allowed = {}) {
    RZWebInfoExtractionService::Settings s;
    // The policy judges pages and redirect targets, not baseURL, so the local server is reached
    // even with an empty list of allowed hosts.
    s.baseURL = server().httpsBaseURL();
    // Kept well below the 64 KiB reply used in the failure test, so that reply runs into the cap.
    s.maxReplyBytes = 16 * 1024;
    s.allowedTestHosts = std::move(allowed);
    return RZWebInfoExtractionService(s, queue_);
  }

  void start(const RZWebInfoExtractionService& svc, const std::string& page, WebInfoOutcome& out) {
    // The outcome is captured by reference, so it must outlive the request; a caller that leaves
    // early would have the callback write to a dead object.
    svc.extractWebInfoForURL(page, [&out](const auto& item, const auto& error) {
      out.item = item;
      out.error = error;
      ++out.calls;
    });
  }

  WebInfoOutcome extract(const RZWebInfoExtractionService& svc, const std::string& page) {
    WebInfoOutcome out;
    start(svc, page, out);
    EXPECT_TRUE(runUntil([&] { return out.calls > 0; }));
    // One more run until idle gives a wrong second answer the time to arrive before the count is
    // compared with 1.
    runUntilIdle();
    EXPECT_EQ(out.calls, 1);
    // Two truth values that must differ: an item without an error, or an error without an item.
    EXPECT_NE(out.item == nullptr, out.error == std::nullopt);
    return out;
  }
};

// Looks at the address twice, once as the built request URL and once as the parameter the server
// decoded.
TEST_F(RZWebInfoExtractionServiceTest, PageAddressTravelsAsOneDecodedParameter) {
  auto svc = service();
  // "%41" is decoded to "A" and "%20" to a space, which form encoding writes as "+"; the page's
  // "&" and "=" become "%26" and "%3D".
  EXPECT_EQ(svc.requestURLForPage("https://g.test/p?a=1&b=%41%20c"),
            server().httpsBaseURL() + "/extract?url=https%3A%2F%2Fg.test%2Fp%3Fa%3D1%26b%3DA+c");

  const std::string page = "https://games.tolvan.test/share?id=5&lang=en";
  server().linkPreview().setPage(page, R"(<html><head><title> Plain &amp; simple </title>
      <meta name="description" content="Five &quot;stars&quot;"><meta property="og:image" content="https://cdn.tolvan.test/5.png">
      </head></html>)");
  auto out = extract(svc, page);
  ASSERT_TRUE(out.item) << out.error->describe();
  EXPECT_EQ(out.item->dictionary(), (nlohmann::json{{"title", "Plain & simple"},
                                                    {"desc", "Five \"stars\""},
                                                    {"url", page},
                                                    {"pic", "https://cdn.tolvan.test/5.png"},
                                                    {"type", "website"}}));
  // Without a URL nothing is asked and nothing answered.
  int calls = 0;
  svc.extractWebInfoForURL(std::nullopt, [&](const auto&, const auto&) { ++calls; });
  runUntilIdle();
  EXPECT_EQ(calls, 0);
  auto requests = server().requestLog().matching("GET", "/extract");
  // One logged request for the two calls: the call without a URL sent nothing.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].service, "https");
  EXPECT_EQ(requests[0].queryParams().at("url"), page);
}

// Goes through the ways a request can fail and tells them apart by error domain: the service's own
// with the HTTP status or 0, and the Cocoa domain when the body cannot be used.
TEST_F(RZWebInfoExtractionServiceTest, FailuresAreErrorsOfTheServiceOrTheReader) {
  auto svc = service();
  server().linkPreview().setFailure("https://g.test/broken", 500);
  server().linkPreview().setOversized("https://g.test/huge", 64 * 1024);
  server().linkPreview().setPage("https://g.test/ok", "<title>ok</title>");
  // This route answers with a JSON array, which parses well and still is not an object.
  server().router().get("/array/extract", [](const auto&) { return devserver::HttpResponse::json({1, 2}); });
  struct Case {
    std::string page;
    std::string domain;
    int64_t code;
  };
  for (const Case& c : std::vector<Case>{{"https://g.test/broken", kRZWebInfoExtractionErrorDomain, 500},
                                         {"https://g.test/unknown", kRZWebInfoExtractionErrorDomain, 404},
                                         // The reply is cut off at the cap: no response at all.
                                         {"https://g.test/huge", kRZWebInfoExtractionErrorDomain, 0}}) {
    SCOPED_TRACE(c.page);
    auto out = extract(svc, c.page);
    ASSERT_TRUE(out.error);
    EXPECT_TRUE(out.error->is(c.domain, c.code)) << out.error->describe();
  }

  // The fault applies to the path and not to a page, so it has to be cleared before the next case.
  server().faults().set("GET", "/extract", devserver::Fault::malformed());
  auto malformed = extract(svc, "https://g.test/ok");
  ASSERT_TRUE(malformed.error);
  EXPECT_TRUE(malformed.error->is(platform::kCocoaErrorDomain, 3840));
  server().faults().clearAll();

  auto arraySettings = svc.settings();
  // The service appends "/extract" to its base, so this leads to the "/array/extract" route set up
  // above.
  arraySettings.baseURL += "/array";
  auto notObject = extract(RZWebInfoExtractionService(arraySettings, queue_), "https://g.test/ok");
  ASSERT_TRUE(notObject.error);
  // Same domain and code as for the malformed body, but here it is the error the service prepared
  // before parsing.
  EXPECT_TRUE(notObject.error->is(platform::kCocoaErrorDomain, 3840));

  // Stopping the server comes last because no request after it can be answered.
  server().stop();
  auto down = extract(svc, "https://g.test/ok");
  ASSERT_TRUE(down.error);
  EXPECT_TRUE(down.error->is(kRZWebInfoExtractionErrorDomain, 0));
}

// Two requests share the queue; the second must finish while the first is still waiting.
TEST_F(RZWebInfoExtractionServiceTest, ASlowPageHoldsOnlyItsOwnRequest) {
  auto svc = service();
  server().linkPreview().setPage("https://g.test/slow", "<title>slow</title>");
  server().linkPreview().setPage("https://g.test/fast", "<title>fast</title>");
  devserver::Fault slow = devserver::Fault::delayed(std::chrono::hours(1));
  // The delay is used up by one request, the first to arrive.
  slow.times = 1;
  server().faults().set("GET", "/extract", slow);
  WebInfoOutcome slowOut;
  start(svc, "https://g.test/slow", slowOut);
  // Waits until the slow request is in the server's log; otherwise the fast one could arrive first
  // and take the delay itself.
  ASSERT_TRUE(runUntil([&] { return server().requestLog().count("GET", "/extract") == 1; }));
  auto fast = extract(svc, "https://g.test/fast");
  ASSERT_TRUE(fast.item);
  EXPECT_EQ(fast.item->title, "fast");
  EXPECT_EQ(slowOut.calls, 0);

  // The queue emptied at a session change still answers the slow one, once.
  queue_->removeAllRequest();
  // No response came for the dropped request, so the callback sees status 0 and still answers,
  // which keeps callers from waiting for ever.
  ASSERT_TRUE(runUntil([&] { return slowOut.calls > 0; }));
  runUntilIdle();
  EXPECT_EQ(slowOut.calls, 1);
  ASSERT_TRUE(slowOut.error);
  EXPECT_TRUE(slowOut.error->is(kRZWebInfoExtractionErrorDomain, 0));
}

// Covers both places where the policy is applied: the page before anything is sent, and the target
// of each redirect.
TEST_F(RZWebInfoExtractionServiceTest, InternalPagesAndRedirectsAreRefused) {
  auto svc = service();
  // The last one reads as games.example here, and as 127.0.0.1 once decoded for the service.
  for (const char* page : {"http://127.0.0.1/admin", "file:///etc/passwd", "http://169.254.169.254/",
                           "http://127.0.0.1%2f@games.example/"}) {
    SCOPED_TRACE(page);
    auto out = extract(svc, page);
    ASSERT_TRUE(out.error);
    EXPECT_TRUE(out.error->is(kRZWebInfoExtractionErrorDomain, 0));
  }
  // The refusals happened before sending, not through an error from the server.
  EXPECT_EQ(server().requestLog().count("GET", "/extract"), 0);

  // The service moved: followed to a public-looking host, refused to an internal or non-http one.
  const std::string page = "https://g.test/moved";
  server().linkPreview().setPage(page, "<title>moved</title>");
  // The route reads this variable when it is called, so each case below changes the target without
  // a new route.
  std::string location;
  server().router().get("/moved/extract", [&location](const devserver::HttpRequest& r) {
    // The query is carried over, so the redirected request still names the page and the server can
    // find it.
    return devserver::HttpResponse::redirect(location + "?" + r.query);
  });
  // Gives the local server a name that does not look internal, so a followed redirect can be
  // tested without an exemption.
  platform::net::hostMap().add("moved.devserver.test", 443, {"127.0.0.1", server().port("https")});
  auto moved = svc.settings();
  moved.baseURL += "/moved";
  struct Case {
    std::string location;
    std::vector<std::string> allowed;
    bool follows;
  };
  const std::string port = std::to_string(server().port("https"));
  // The second and third cases share a target and differ only in the allowed list, which shows
  // that the exemption also reaches the redirect check.
  for (const Case& c : std::vector<Case>{{"https://moved.devserver.test/extract", {}, true},
                                         {"https://127.0.0.1:" + port + "/extract", {}, false},
                                         {"https://127.0.0.1:" + port + "/extract", {"127.0.0.1"}, true},
                                         {"ftp://moved.devserver.test/extract", {}, false}}) {
    SCOPED_TRACE(c.location);
    location = c.location;
    auto settings = moved;
    settings.allowedTestHosts = c.allowed;
    auto out = extract(RZWebInfoExtractionService(settings, queue_), page);
    if (c.follows) {
      ASSERT_TRUE(out.item) << out.error->describe();
      EXPECT_EQ(out.item->title, "moved");
    } else {
      ASSERT_TRUE(out.error);
      // A refused redirect reports the status of the redirect itself, here 302.
      EXPECT_TRUE(out.error->is(kRZWebInfoExtractionErrorDomain, 302));
    }
  }
}

// Reads settings from a full configuration and from an empty one.
TEST(RZWebInfoExtractionSettingsTest, ReadFromTheDeploymentConfiguration) {
  platform::Configuration config(nlohmann::json{
      {"hosts", {{"live", {{"linkPreview", {{"scheme", "https"}, {"host", "preview.x"}, {"port", 10070}}}}}}},
      {"linkPreview", {{"maxReplyBytes", 4096}, {"allowedTestHosts", {"127.0.0.1"}}}}});
  auto s = RZWebInfoExtractionService::Settings::fromConfiguration(config);
  // Scheme, host and port are joined into one base without a trailing slash, as the service
  // appends "/extract" to it.
  EXPECT_EQ(s.baseURL, "https://preview.x:10070");
  EXPECT_EQ(s.maxReplyBytes, 4096u);
  EXPECT_EQ(s.allowedTestHosts, std::vector<std::string>{"127.0.0.1"});
  // Nothing configured: plain HTTP on the fixed port, no test hosts.
  auto bare = RZWebInfoExtractionService::Settings::fromConfiguration(platform::Configuration());
  EXPECT_TRUE(bare.allowedTestHosts.empty());
}

}  // namespace
}  // namespace tolvan
