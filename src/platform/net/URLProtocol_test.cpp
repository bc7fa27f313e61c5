/*
 * Drives intercepted loads through a real URLSession, with one handler that answers from memory
 * and one that loads through the session itself. Each test registers a handler by name, starts a
 * task and turns the main loop until the result is in. The dev server's request log then tells
 * which loads reached the network.
 */
#include "platform/net/URLProtocol.h"

#include <gtest/gtest.h>

#include "devserver/NetTestFixture.h"
#include "platform/net/URLSession.h"

namespace platform::net {
namespace {

// Answers "https://cached.test/..." from memory.
class CannedProtocol : public URLProtocol {
 public:
  using URLProtocol::URLProtocol;
  // Everything is reported inside this call, so didFinishLoading() completes the task and
  // stopLoading() runs before startLoading() returns. The body comes in two pieces to show that
  // the task joins them.
  void startLoading() override {
    auto c = client();
    HTTPURLResponse response{request().url, 200, {{"Content-Type", "text/html"}}};
    c->didReceiveResponse(response);
    c->didLoadData(toBytes("<p>from "));
    c->didLoadData(toBytes("memory</p>"));
    c->didFinishLoading();
  }
  void stopLoading() override { ++stops; }
  // Static because the session makes the handler and the test never holds the instance.
  static inline int stops = 0;
};

// Loads through the network itself, marking its own request so it is not taken again.
class PassThroughProtocol : public URLProtocol {
 public:
  static constexpr const char* kMarker = "PassThroughHandled";
  PassThroughProtocol(const URLRequest& r, std::weak_ptr<URLProtocolClient> c, URLSession& session)
      : URLProtocol(r, std::move(c)), session_(session) {}
  void startLoading() override {
    ++starts;
    URLRequest own = request();
    // The mark goes on a copy; request() stays unmarked. Without it the inner load would be taken
    // by this handler again, and each start would begin another.
    setProperty("1", kMarker, own);
    own.setHeader("X-Handled", "yes");
    std::weak_ptr<URLProtocolClient> weakClient = client();
    // The completion holds the client weakly, so an inner load that outlives the outer one ends
    // quietly. The error is looked at first, because a failed load has no response to dereference.
    task_ = session_.dataTask(own, [weakClient](auto& response, auto& body, auto& error) {
      auto c = weakClient.lock();
      if (!c) return;
      if (error) return c->didFail(*error);
      c->didReceiveResponse(*response);
      c->didLoadData(body);
      c->didFinishLoading();
    });
    task_->resume();
  }
  void stopLoading() override {
    // This also runs after a normal end. The inner task is completed by then, and cancel() on a
    // completed task does nothing.
    if (task_) task_->cancel();
  }
  static inline int starts = 0;

 private:
  // Held by reference: the session must outlive the handler.
  URLSession& session_;
  std::shared_ptr<URLSessionTask> task_;
};

class URLProtocolTest : public devserver::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    // The counters are static and would carry over from one test to the next.
    CannedProtocol::stops = 0;
    PassThroughProtocol::starts = 0;
  }
  URLSession session_;
};

TEST_F(URLProtocolTest, AHandlerAnswersWithoutTheNetwork) {
  // rfind with position 0 matches only at the start of the URL, so it serves as a prefix test.
  URLProtocol::registerClass(
      "canned", [](const URLRequest& r) { return r.url.rfind("https://cached.test/", 0) == 0; },
      [](const URLRequest& r, std::weak_ptr<URLProtocolClient> c) {
        return std::make_shared<CannedProtocol>(r, c);
      });
  std::optional<std::string> body;
  std::optional<HTTPURLResponse> response;
  session_
      .dataTask(URLRequest("https://cached.test/page"),
                [&](auto& r, auto& b, auto& error) {
                  ASSERT_FALSE(error);
                  response = r;
                  body = std::string(asStringView(b));
                })
      ->resume();
  ASSERT_TRUE(runUntil([&] { return body.has_value(); }));
  EXPECT_EQ(*body, "<p>from memory</p>");
  EXPECT_EQ(response->mimeType(), "text/html");
  EXPECT_EQ(CannedProtocol::stops, 1);  // stopped once its load ended
  EXPECT_EQ(server().requestLog().size(), 0u);

  // Other URLs still go to the network.
  std::optional<int> status;
  session_.dataTask(URLRequest(http("/echo")), [&](auto& r, auto&, auto&) { status = r->statusCode; })
      ->resume();
  ASSERT_TRUE(runUntil([&] { return status.has_value(); }));
  EXPECT_EQ(server().requestLog().size(), 1u);
}

TEST_F(URLProtocolTest, AHandlersOwnMarkedLoadIsNotTakenAgain) {
  URLProtocol::registerClass(
      "pass",
      [](const URLRequest& r) { return !URLProtocol::propertyForKey(PassThroughProtocol::kMarker, r); },
      [this](const URLRequest& r, std::weak_ptr<URLProtocolClient> c) {
        return std::make_shared<PassThroughProtocol>(r, c, session_);
      });
  std::optional<std::string> body;
  session_
      .dataTask(URLRequest(http("/echo")),
                [&](auto&, auto& b, auto& error) {
                  ASSERT_FALSE(error);
                  body = std::string(asStringView(b));
                })
      ->resume();
  ASSERT_TRUE(runUntil([&] { return body.has_value(); }));
  // One start for two loads: the outer request was taken, the marked inner one refused.
  EXPECT_EQ(PassThroughProtocol::starts, 1);
  ASSERT_EQ(server().requestLog().size(), 1u);
  EXPECT_EQ(server().requestLog().requests()[0].header("X-Handled"), "yes");
  // The marker itself never goes out.
  EXPECT_FALSE(server().requestLog().requests()[0].header(PassThroughProtocol::kMarker));
}

TEST_F(URLProtocolTest, CancellingAnInterceptedLoadStopsTheHandler) {
  using namespace std::chrono_literals;
  // The long delay keeps the load under way until the test cancels it.
  server().faults().set("GET", "/echo", devserver::Fault::delayed(10min));
  URLProtocol::registerClass(
      "pass",
      [](const URLRequest& r) { return !URLProtocol::propertyForKey(PassThroughProtocol::kMarker, r); },
      [this](const URLRequest& r, std::weak_ptr<URLProtocolClient> c) {
        return std::make_shared<PassThroughProtocol>(r, c, session_);
      });
  int calls = 0;
  std::optional<Error> error;
  auto task = session_.dataTask(URLRequest(http("/echo")), [&](auto&, auto&, auto& e) {
    ++calls;
    error = e;
  });
  task->resume();
  // Cancelling only after the request has arrived makes sure there is a real transfer to stop.
  ASSERT_TRUE(runUntil([&] { return server().requestLog().size() == 1; }));
  task->cancel();
  EXPECT_EQ(calls, 0);  // on the next turn
  runUntilIdle();
  // The inner load's cancellation error reaches the outer task too, but that is no longer running
  // and ignores it, so the caller hears once.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(error->isCancelled());
  // The closed connection shows that the cancel went through stopLoading() to the inner transfer.
  EXPECT_TRUE(runUntil([&] { return server().openHttpConnections() == 0; }));
}

}  // namespace
}  // namespace platform::net
