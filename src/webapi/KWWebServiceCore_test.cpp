// The web service core and its queues against the devserver.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/NetTestFixture.h"
#include "rx/SignalTesting.h"
#include "util/KWErrorUtility.h"
#include "util/KWSignalAdditions.h"
#include "webapi/KWHttpRequestUtility.h"
#include "webapi/KWURLConnection.h"
#include "webapi/KWWebService.h"
#include "webapi/KWWebServiceSession.h"
#include "webapi/RZURLConnection.h"

using namespace tolvan;
using nlohmann::json;

namespace {

struct FixedSession : KWWebServiceSession {
  std::optional<std::string> key = std::string("valid-session");
  int cleared = 0;
  std::optional<std::string> sessionKey() const override { return key; }
  void clearSessionKey() override {
    key.reset();
    ++cleared;
  }
  bool imServerUseTest() const override { return false; }
};

struct Profile {
  int64_t uid = 0;
  std::string name;
  std::optional<platform::WallTime> created;
  KW_JSON_MODEL(Profile)
};
KW_JSON_SCHEMA(Profile, kwProperty(&Profile::uid, "uid"), kwProperty(&Profile::name, "name"),
               kwDate(&Profile::created, "created", KWDateEpoch::Since1970))

class KWWebServiceCoreTest : public devserver::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    session_ = std::make_shared<FixedSession>();
    service_ = std::make_shared<KWWebService>(session_);
  }
  platform::URL url(const std::string& path) { return *platform::URL::parse(https(path)); }
  template <class T>
  struct Outcome {
    std::vector<T> values;
    std::optional<platform::Error> error;
    bool done = false;
  };
  template <class T>
  std::shared_ptr<Outcome<T>> subscribe(const rx::Signal<T>& s) {
    auto out = std::make_shared<Outcome<T>>();
    disposables_.push_back(s.subscribe([out](const T& v) { out->values.push_back(v); },
                                       [out](const rx::Error& e) { out->error = e, out->done = true; },
                                       [out] { out->done = true; }));
    return out;
  }
  std::shared_ptr<FixedSession> session_;
  std::shared_ptr<KWWebService> service_;
  std::vector<rx::Subscription> disposables_;
};

TEST_F(KWWebServiceCoreTest, IdenticalRequestsShareOneExchangeButGetAndPostDoNot) {
  auto a = subscribe(service_->requestGETJSONWithURL(url("/webapi/echo"), {{"q", 1}, {"n", nullptr}}));
  auto b = subscribe(service_->requestGETJSONWithURL(url("/webapi/echo"), {{"q", 1}}));
  auto c = subscribe(service_->requestPOSTJSONWithURL(url("/webapi/echo"), {{"q", 1}}));
  ASSERT_TRUE(runUntil([&] { return a->done && b->done && c->done; }));
  EXPECT_EQ(server().requestLog().count("GET", "/webapi/echo"), 1u);
  EXPECT_EQ(server().requestLog().count("POST", "/webapi/echo"), 1u);
  ASSERT_EQ(a->values.size(), 1u);
  EXPECT_EQ(a->values[0], b->values[0]);
  EXPECT_EQ(c->values[0]["method"], "POST");  // a POST never gets a GET's answer
  // After the answer, the same call starts a new exchange.
  auto d = subscribe(service_->requestGETJSONWithURL(url("/webapi/echo"), {{"q", 1}}));
  ASSERT_TRUE(runUntil([&] { return d->done; }));
  EXPECT_EQ(server().requestLog().count("GET", "/webapi/echo"), 2u);
}

TEST_F(KWWebServiceCoreTest, CookiesTakePartInTheKeyAndKeepTheOtherHeaders) {
  KWWebServiceCore::Cookies one{{std::string("sso_key"), std::string("valid-session"),
                                 std::string("api.devserver.test"), std::string("/")}};
  KWWebServiceCore::Cookies bad{
      {std::string("x"), std::string("1\r\nX-Evil: 1"), std::nullopt, std::nullopt}};
  auto a = subscribe(
      service_->requestJSONWithURL(url("/webapi/echo"), "POST", {{"q", 1}}, one, kKWJSONContentType));
  auto b = subscribe(
      service_->requestJSONWithURL(url("/webapi/echo"), "POST", {{"q", 1}}, bad, kKWJSONContentType));
  ASSERT_TRUE(runUntil([&] { return a->done && b->done; }));
  EXPECT_EQ(server().requestLog().count("POST", "/webapi/echo"), 2u);
  EXPECT_EQ(a->values[0]["cookies"]["sso_key"], "valid-session");
  EXPECT_EQ(a->values[0]["contentType"], "application/json");
  EXPECT_NE(a->values[0]["userAgent"].get<std::string>().find("HTTPClient"), std::string::npos);
  EXPECT_TRUE(b->values[0]["cookies"].empty());
}

TEST_F(KWWebServiceCoreTest, HeadNotModifiedAndStatusErrors) {
  auto head = subscribe(service_->requestWithURL(url("/webapi/echo"), "HEAD", json::object()));
  auto notModified = subscribe(service_->requestGETWithURL(url("/webapi/notmodified"), json::object()));
  auto notModifiedJSON = subscribe(service_->requestGETJSONWithURL(url("/webapi/notmodified"), {{"x", 1}}));
  auto missing = subscribe(service_->requestWithURL(url("/status/404"), "HEAD", json::object()));
  ASSERT_TRUE(
      runUntil([&] { return head->done && notModified->done && notModifiedJSON->done && missing->done; }));
  ASSERT_EQ(head->values.size(), 1u);
  EXPECT_TRUE(head->values[0].empty());
  EXPECT_FALSE(notModified->error);
  EXPECT_EQ(notModifiedJSON->error->domain(), kKWJSONAdaptorErrorDomain);  // an empty body is not JSON
  EXPECT_EQ(KWErrorUtility::httpStatusOfError(*missing->error), 404);
}

TEST_F(KWWebServiceCoreTest, ALongReplyFailsDuringTheTransferAndUnwritableParametersAreNeverSent) {
  const std::string longReply = "[" + std::string(kKWMaxReplyBytes, ' ') + "]";
  server().router().get("/long", [&](const devserver::HttpRequest&) {
    return devserver::HttpResponse::text(longReply, 200, "application/json");
  });
  int posts = 0;
  server().router().post("/bodies", [&](const devserver::HttpRequest&) {
    ++posts;
    return devserver::HttpResponse::json(json::object());
  });
  auto tooLong = subscribe(service_->requestGETJSONWithURL(url("/long"), json::object()));
  auto unwritable =
      subscribe(service_->requestPOSTJSONWithURL(url("/bodies"), {{"t", "\xff"}}, kKWJSONContentType));
  auto fine = subscribe(service_->requestPOSTJSONWithURL(url("/bodies"), {{"t", "ok"}}, kKWJSONContentType));
  ASSERT_TRUE(runUntil([&] { return tooLong->done && unwritable->done && fine->done; }));
  ASSERT_TRUE(tooLong->error);
  EXPECT_TRUE(tooLong->values.empty());
  EXPECT_TRUE(tooLong->error->is(kKWServerErrorDomain, KWServerErrorConnection))
      << tooLong->error->describe();
  ASSERT_TRUE(unwritable->error);
  EXPECT_EQ(unwritable->error->domain(), kKWClientErrorDomain);
  EXPECT_FALSE(fine->error);
  EXPECT_EQ(posts, 1);
}

TEST_F(KWWebServiceCoreTest, ModelRequestsMapAndTheSessionRuleClearsTheKey) {
  auto params = service_->webRequestParamsWithCurrentSession().params();
  auto ok = subscribe(service_->requestGETModelWithURL<Profile>(url("/webapi/app/profile"), params));
  ASSERT_TRUE(runUntil([&] { return ok->done; }));
  ASSERT_EQ(ok->values.size(), 1u) << (ok->error ? ok->error->describe() : "");
  EXPECT_EQ(ok->values[0].name, "Ava");
  EXPECT_DOUBLE_EQ(std::chrono::duration<double>(ok->values[0].created->time_since_epoch()).count(), 100.5);
  service_->handleError(platform::Error(kKWClientErrorDomain, 5));
  EXPECT_EQ(session_->cleared, 0);
  service_->handleError(KWErrorUtility::parseErrorFromServer(std::string("error_session")));
  EXPECT_EQ(session_->cleared, 1);
  // A reply that does not map fails after handleError (a list is not a Profile).
  session_->key = "valid-session";
  auto bad = subscribe(service_->requestGETModelArrWithURL<Profile>(url("/webapi/model")));
  ASSERT_TRUE(runUntil([&] { return bad->done; }));
  EXPECT_TRUE(bad->error);
}

TEST_F(KWWebServiceCoreTest, CompletionRequestsMergeOnlyIdenticalRequests) {
  int calls = 0;
  std::vector<std::string> methods;
  auto record = [&](const std::optional<platform::Bytes>& body, const std::optional<platform::Error>& error) {
    ++calls;
    if (body) methods.push_back(json::parse(platform::toString(*body))["method"]);
    EXPECT_FALSE(error);
  };
  service_->requestWithURL(url("/webapi/echo"), "GET", {{"a", 1}}, record);
  service_->requestWithURL(url("/webapi/echo"), "GET", {{"a", 1}}, record);
  service_->requestWithURL(url("/webapi/echo"), "POST", {{"a", 1}}, record);
  service_->requestWithURL(url("/webapi/echo"), "GET", {{"a", 2}}, nullptr);  // leads without a callback
  ASSERT_TRUE(
      runUntil([&] { return calls == 3 && server().requestLog().count("GET", "/webapi/echo") == 2; }));
  EXPECT_EQ(server().requestLog().count("POST", "/webapi/echo"), 1u);
  std::sort(methods.begin(), methods.end());
  EXPECT_EQ(methods, (std::vector<std::string>{"GET", "GET", "POST"}));
  EXPECT_TRUE(runUntil([&] { return service_->requestMapCount() == 0; }));  // answered keys are let go
}

TEST_F(KWWebServiceCoreTest, MultipartUploadReachesTheServerWithItsNamesKeptInside) {
  auto request = KWHttpRequestUtility::requestForMultipartForm(
      https("/webapi"), "upload", std::chrono::seconds(30), {{"caption\"\r\nX-Evil: 1", "hi"}},
      platform::toBytes("DATA"), "file", "a\".png\r\n", "b0undary", "image/png\r\nX-Evil: 2");
  ASSERT_TRUE(request);
  std::optional<json> reply;
  service_->urlConnection()->addRequest(*request,
                                        [&](const auto& response, const auto& body, const auto& error) {
                                          EXPECT_FALSE(error);
                                          reply = json::parse(platform::toString(body), nullptr, false);
                                        });
  ASSERT_TRUE(runUntil([&] { return reply.has_value(); }));
  ASSERT_EQ((*reply)["parts"].size(), 2u) << reply->dump();
  EXPECT_EQ((*reply)["parts"][0]["name"], "caption%22%0D%0AX-Evil: 1");
  EXPECT_EQ((*reply)["parts"][1]["name"], "file");
  EXPECT_EQ((*reply)["parts"][1]["filename"], "a%22.png%0D%0A");
  EXPECT_EQ((*reply)["parts"][1]["size"], 4);
  EXPECT_EQ((*reply)["parts"][1]["contentType"], "image/pngX-Evil: 2");
}

TEST_F(KWWebServiceCoreTest, QueueKeepsThreeInFlightAndEveryRequestCompletesOnce) {
  auto queue = KWURLConnection::create();
  std::vector<int> answered;
  size_t mostOutstanding = 0;
  for (int i = 0; i < 5; ++i) {
    queue->addRequest(platform::net::URLRequest(http("/webapi/slow?i=" + std::to_string(i))),
                      [&, i](const auto&, const auto&, const auto& error) {
                        EXPECT_FALSE(error);
                        // Requests the server has seen minus those answered before this one.
                        size_t seen = server().requestLog().count("GET", "/webapi/slow");
                        mostOutstanding = std::max(mostOutstanding, seen - answered.size());
                        answered.push_back(i);
                      });
  }
  EXPECT_EQ(queue->pendingRequests().size(), 3u);
  EXPECT_EQ(queue->requests().size(), 2u);
  ASSERT_TRUE(runUntil([&] { return answered.size() == 5; }));
  EXPECT_LE(mostOutstanding, 3u);
  // Three answer in any order, but the two that waited come after one of the first three.
  EXPECT_LT(answered.front(), 3);
  // Emptying the shared queue answers everything with the cancellation error, once.
  auto shared = RZURLConnection::create(nullptr);
  int cancelled = 0;
  for (int i = 0; i < 6; ++i) {
    shared->addRequest(platform::net::URLRequest(https("/webapi/slow")),
                       [&](const auto&, const auto&, const auto& e) {
                         if (e && e->isCancelled()) ++cancelled;
                       });
  }
  shared->removeAllRequest();
  EXPECT_EQ(cancelled, 6);
  EXPECT_TRUE(shared->pendingRequests().empty());
  runUntilIdle();
  EXPECT_EQ(cancelled, 6);
}

// A shared run outlives its callers (the next caller joins it): when the
// service goes with requests still queued behind the three in flight, each
// run ends with the cancellation and its key is free again.
TEST_F(KWWebServiceCoreTest, RequestsStillQueuedEndWithTheService) {
  std::vector<std::shared_ptr<Outcome<nlohmann::json>>> outcomes;
  for (int i = 0; i < 5; ++i)
    outcomes.push_back(subscribe(service_->requestGETJSONWithURL(url("/webapi/slow"), {{"i", i}})));
  ASSERT_EQ(service_->urlConnection()->requests().size(), 2u);
  disposables_.clear();  // the callers leave; the runs go on
  service_.reset();
  ASSERT_TRUE(runUntil([&] { return kw_registeredSignals().empty(); }));
  // A caller that stays hears the end too, as the connection's failure.
  service_ = std::make_shared<KWWebService>(session_);
  for (int i = 0; i < 5; ++i)
    outcomes.push_back(subscribe(service_->requestGETJSONWithURL(url("/webapi/slow"), {{"i", i}})));
  service_.reset();
  for (size_t i = 5; i < outcomes.size(); ++i) {
    ASSERT_TRUE(runUntil([&] { return outcomes[i]->done; })) << i;
    ASSERT_TRUE(outcomes[i]->error) << i;
    EXPECT_EQ(outcomes[i]->error->domain(), kKWServerErrorDomain) << i;
  }
}

TEST_F(KWWebServiceCoreTest, ReInitSessionRequestsDropsTheSharedQueue) {
  server().faults().set("*", "/webapi/slow", devserver::Fault::delayed(std::chrono::milliseconds(100)));
  std::optional<platform::Error> answer;
  RZURLConnection::addSharedRequest(platform::net::URLRequest(https("/webapi/slow")),
                                    [&](const auto&, const auto&, const auto& e) { answer = e; });
  KWWebService::reInitSessionRequests();
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->isCancelled());
}

}  // namespace
