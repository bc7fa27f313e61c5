// The typed web service base and dataTaskProducer against the devserver.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/NetTestFixture.h"
#include "rx/ProducerTesting.h"
#include "webapi/URLSessionProducer.h"
#include "webapi/WebService.h"

using namespace tolvan;
using nlohmann::json;

namespace {

// The devserver's echo answer, decoded. It reports the request as the server received it, so the
// tests below can assert on what was really sent and not on what the client meant to send.
struct Echo {
  std::string method;
  std::string body;
  std::string sessionKeyHeader;
  std::string contentType;
  KW_JSON_MODEL(Echo)
};
KW_JSON_SCHEMA(Echo, kwProperty(&Echo::method, "method"), kwProperty(&Echo::body, "body"),
               kwProperty(&Echo::sessionKeyHeader, "sessionKeyHeader"),
               kwProperty(&Echo::contentType, "contentType"))

struct Query {
  // Left out of the body when empty, not sent as null: a Query with no name and page 2 posts as
  // {"page":2}.
  std::optional<std::string> name;
  int64_t page = 1;
  KW_JSON_MODEL(Query)
};
KW_JSON_SCHEMA(Query, kwProperty(&Query::name, "name"), kwProperty(&Query::page, "page"))

class ForumService : public WebService {
 public:
  // Parsing runs with exceptions off, so an HTML page gives a discarded value that fails
  // is_object() and the result is nullopt. Only an object holding "code" becomes a ForumError.
  std::optional<platform::Error> errorFromData(const platform::Bytes& data) const override {
    auto j = json::parse(data.begin(), data.end(), nullptr, false);
    if (!j.is_object() || !j.contains("code")) return std::nullopt;
    return platform::Error("ForumError", j["code"].get<int64_t>());
  }
};

class WebServiceTest : public devserver::testing::NetTest {
 protected:
  platform::URL url(const std::string& path) { return *platform::URL::parse(https(path)); }
  // Waits for the events and returns them in order: a success reads as the value, then the
  // completion, and a failure is found at index 0.
  template <class T>
  std::vector<rx::Event<T>> run(const rx::SignalProducer<T>& p) {
    return rx::testing::waitEvents(p);
  }
  std::shared_ptr<ForumService> service_ = std::make_shared<ForumService>();
};

TEST_F(WebServiceTest, GetWithEmptyParamsSendsTheURLUnchanged) {
  auto events = run(service_->request<Echo>(url("/webapi/echo"), Empty{}, HTTPMethod::GET));
  ASSERT_EQ(events.size(), 2u);
  // The whole target is compared, so even a bare "?" left behind by the empty parameters would
  // fail here.
  EXPECT_EQ(server().requestLog().last("GET", "/webapi/echo")->target, "/webapi/echo");
  EXPECT_EQ(events[0].value->contentType, "application/x-www-form-urlencoded");
  EXPECT_TRUE(events[0].value->sessionKeyHeader.empty());
}

TEST_F(WebServiceTest, PostLeavesOutAbsentFieldsAndSendsTheSessionHeader) {
  auto events = run(service_->request<Echo>(url("/webapi/echo"), Query{std::nullopt, 2}, HTTPMethod::POST,
                                            std::nullopt, std::string("sk")));
  ASSERT_TRUE(events[0].value);
  EXPECT_EQ(events[0].value->body, R"({"page":2})");
  EXPECT_EQ(events[0].value->sessionKeyHeader, "sk");
}

TEST_F(WebServiceTest, FailuresAndBodylessSuccesses) {
  auto notObject =
      run(service_->requestJSONParams<Echo>(url("/webapi/echo"), json::array(), HTTPMethod::POST));
  EXPECT_EQ(notObject[0].error.value().code(), 8);
  // The same path and status that fail the GET below count as a success for this DELETE typed Ok.
  auto deleted =
      run(service_->request<Ok>(url("/webapi/typed/fail?status=404"), Empty{}, HTTPMethod::DELETE));
  ASSERT_EQ(deleted.size(), 2u);  // the shared Ok, then completion
  EXPECT_TRUE(deleted[0].value);
  // The body here is JSON with a code, so errorFromData supplies the error and it takes precedence
  // over the plain HTTP status.
  auto jsonError =
      run(service_->request<Echo>(url("/webapi/typed/fail?status=404"), Empty{}, HTTPMethod::GET));
  EXPECT_EQ(jsonError[0].error.value(), platform::Error("ForumError", 17));
  // With html=1 errorFromData finds no error in the body, and the status 404 is what remains to
  // report.
  auto html =
      run(service_->request<Echo>(url("/webapi/typed/fail?status=404&html=1"), Empty{}, HTTPMethod::GET));
  EXPECT_EQ(KWErrorUtility::httpStatusOfError(html[0].error.value()), 404);
  auto putNotOk = run(service_->request<Echo>(url("/webapi/echo"), Empty{}, HTTPMethod::PUT));
  EXPECT_EQ(putNotOk[0].error.value().code(), 1);
  // Echo answers with a single object where an array is expected. The mismatch must arrive as a
  // failed event, not as an empty vector.
  auto wrongShape = run(service_->request<std::vector<Echo>>(url("/webapi/echo"), Empty{}, HTTPMethod::GET));
  EXPECT_TRUE(wrongShape[0].kind == rx::Event<std::vector<Echo>>::Kind::failed);
}

TEST_F(WebServiceTest, DataTaskProducer) {
  // Unlike the service's JSON POST above, this body is form-encoded: fields follow the schema's
  // order and the space in "a b" becomes "+".
  auto form =
      run(dataTaskProducer<Echo>(url("/webapi/echo"), Query{std::string("a b"), 3}, HTTPMethod::POST, false));
  EXPECT_EQ(form[0].value->body, "name=a+b&page=3");
  auto failed =
      run(dataTaskProducer<Echo>(url("/webapi/typed/fail?status=500"), Empty{}, HTTPMethod::GET, false));
  EXPECT_EQ(KWErrorUtility::httpStatusOfError(failed[0].error.value()), 500);
}

TEST_F(WebServiceTest, InterruptingCancelsTheRequest) {
  // The delay keeps the request in flight, so the dispose below cannot lose a race against the
  // answer.
  server().faults().set("*", "/webapi/slow", devserver::Fault::delayed(std::chrono::seconds(5)));
  bool interrupted = false;
  bool other = false;
  // Plain HTTP: the devserver sees a plain client leave at once (a TLS client's
  // closing alert keeps it waiting out the delay).
  auto d = service_->request<Echo>(*platform::URL::parse(http("/webapi/slow")), Empty{}, HTTPMethod::GET)
               .start({[&](const Echo&) { other = true; }, [&](const platform::Error&) { other = true; },
                       [&] { other = true; }, [&] { interrupted = true; }});
  // Disposing before the server has logged the request would let the check for zero open
  // connections pass without proving any cancellation.
  ASSERT_TRUE(runUntil([&] { return server().requestLog().count("GET", "/webapi/slow") == 1; }));
  d.dispose();
  // Checked with no turn of the run loop in between: dispose itself must deliver the interruption.
  EXPECT_TRUE(interrupted);
  EXPECT_TRUE(runUntil([&] { return server().openHttpConnections() == 0; }));
  // Lets callbacks still queued run first, otherwise a late value, error or completion would go
  // unnoticed.
  runUntilIdle();
  EXPECT_FALSE(other);
}

}  // namespace
