/*
 * Loads URLs through a URLSession, mostly against the test devserver, and checks what reaches the
 * server and what comes back to the caller. A test builds a request, start() resumes a task whose
 * completion copies its result into an Outcome and counts the call, and load() also turns the loop
 * until that has happened. The devserver's faults and request log serve as the far end, and
 * advance() moves the clock for time-outs and delays. Where the timing of the body itself matters,
 * an interception handler that sends chunks on a timer answers in the server's place.
 */
#include "platform/net/URLSession.h"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/NetTestFixture.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Configuration.h"
#include "platform/net/HostMap.h"
#include "platform/net/MultipartFormData.h"

namespace platform::net {
namespace {

using namespace std::chrono_literals;

// Answers with a body that trickles in: one chunk every `every`, on the clock.
class TrickleProtocol : public URLProtocol {
 public:
  // Nothing is sent until startLoading(). The whole answer takes chunks + 1 intervals, since the
  // end has a tick of its own: 4 chunks at 6 s arrive at 6, 12, 18 and 24 s and the load finishes
  // at 30 s.
  TrickleProtocol(const URLRequest& r, std::weak_ptr<URLProtocolClient> c, Duration every, int chunks)
      : URLProtocol(r, std::move(c)), every_(every), left_(chunks) {}
  void startLoading() override {
    // The response goes out at once with no headers, so it announces no length; the first chunk
    // follows one full interval later.
    if (auto c = client()) c->didReceiveResponse(HTTPURLResponse{request().url, 200, {}});
    next();
  }
  void stopLoading() override { timer_.cancel(); }

 private:
  // Arms one tick. A tick that delivers a chunk arms the next one, so the chain ends by itself
  // after didFinishLoading() or once the client is gone.
  void next() {
    timer_ = ScheduledTask(every_, [this] {
      auto c = client();
      if (!c) return;
      // The test sees the count before the decrement: with left_ at 2, two ticks deliver data and
      // the third finds 0 and finishes.
      if (left_-- > 0) {
        c->didLoadData(toBytes("chunk;"));
        next();
      } else {
        c->didFinishLoading();
      }
    });
  }
  Duration every_;
  int left_;
  ScheduledTask timer_;
};

// What one completion delivered. calls counts completions, so a test can tell "not yet" (0) from
// "done" (1) and from a wrong second call.
struct Outcome {
  std::optional<HTTPURLResponse> response;
  Bytes body;
  std::optional<Error> error;
  int calls = 0;

  // Parsing runs with exceptions off: a body that is not JSON gives a discarded value, which tests
  // can check with is_discarded(), rather than a throw.
  nlohmann::json json() const { return nlohmann::json::parse(asStringView(body), nullptr, false); }
};

class URLSessionTest : public devserver::testing::NetTest {
 protected:
  // The completion writes through a reference, so out must outlive the task's completion. The
  // returned handle may be dropped, because a running task stays alive without it.
  std::shared_ptr<URLSessionTask> start(URLRequest request, Outcome& out) {
    auto task = session_->dataTask(std::move(request), [&out](auto& response, auto& body, auto& error) {
      out.response = response;
      out.body = body;
      out.error = error;
      ++out.calls;
    });
    task->resume();
    return task;
  }

  // Runs one load to its end. After the first completion the loop is drained until idle, so that a
  // second completion would be counted and fail the check instead of going unnoticed.
  Outcome load(URLRequest request) {
    Outcome out;
    start(std::move(request), out);
    EXPECT_TRUE(runUntil([&] { return out.calls > 0; }));
    runUntilIdle();
    EXPECT_EQ(out.calls, 1);
    return out;
  }

  static URLRequest request(std::string url, std::string method = "GET") {
    URLRequest r(std::move(url));
    r.method = std::move(method);
    return r;
  }

  // Held by pointer so that a test can end the session early with reset() and watch what happens
  // to its running tasks.
  std::unique_ptr<URLSession> session_ = std::make_unique<URLSession>();
};

TEST_F(URLSessionTest, MethodsAndBodiesReachTheServer) {
  struct Case {
    std::string method;
    std::string contentType;
    std::string body;
  };
  // An empty contentType marks a request sent with neither Content-Type nor body, so DELETE is
  // tried both with and without one.
  const std::vector<Case> cases = {
      {"GET", "", ""},
      {"POST", "application/json", R"({"a":1,"b":"x"})"},
      {"POST", "application/x-www-form-urlencoded", "a=1&b=x+y%26z"},
      {"PUT", "application/json", R"({"a":2})"},
      {"DELETE", "application/json", R"({"id":7})"},
      {"DELETE", "", ""},
      {"PATCH", "application/x-www-form-urlencoded", "k=v"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method + " " + c.contentType);
    auto r = request(http("/echo?q=1"), c.method);
    if (!c.contentType.empty()) {
      r.setHeader("Content-Type", c.contentType);
      r.setBody(c.body);
    }
    auto out = load(r);
    // The assertion leaves the test before response, which may be empty after an error, is
    // dereferenced below.
    ASSERT_FALSE(out.error) << out.error->describe();
    EXPECT_EQ(out.response->statusCode, 200);
    EXPECT_EQ(out.response->mimeType(), "application/json");
    auto echo = out.json();
    EXPECT_EQ(echo["method"], c.method);
    EXPECT_EQ(echo["query"]["q"], "1");
    EXPECT_EQ(echo["body"], c.body);
    if (c.contentType == "application/json") {
      EXPECT_EQ(echo["json"], nlohmann::json::parse(c.body));
    }
    if (c.contentType == "application/x-www-form-urlencoded" && c.method == "POST") {
      // The form body holds b=x+y%26z. Decoding turns + into a space and %26 into &, which must
      // not split the field, so b reads "x y&z".
      EXPECT_EQ(echo["form"]["b"], "x y&z");
    }
    auto logged = server().requestLog().last(c.method, "/echo");
    ASSERT_TRUE(logged);
    EXPECT_EQ(logged->body, c.body);
    // The server must be addressed by the host name of the URL, not by the local address and port
    // that the connection really uses.
    EXPECT_EQ(logged->header("Host"), "api.devserver.test");
  }
}

TEST_F(URLSessionTest, StatusHeadersAndHeadRequests) {
  auto notFound = load(request(http("/status/404")));
  ASSERT_FALSE(notFound.error);  // an HTTP status is a response, not a transport error
  EXPECT_EQ(notFound.response->statusCode, 404);
  EXPECT_EQ(notFound.response->headers.get("server"), "tolvan-devserver");

  auto head = load(request(http("/bytes/10"), "HEAD"));
  ASSERT_FALSE(head.error);
  EXPECT_EQ(head.response->statusCode, 200);
  EXPECT_TRUE(head.body.empty());
  // A HEAD reply announces the length a GET would have, 10 here, yet carries no body. The loader
  // must not wait for those bytes or report them as lost.
  EXPECT_EQ(head.response->expectedContentLength(), 10);
}

TEST_F(URLSessionTest, HeaderFieldsCannotSmuggleFurtherLines) {
  auto r = request(http("/echo"));
  // A line break inside a value would end the header line and turn the rest into a field of its
  // own. The whole field is expected to be dropped, not trimmed, so X-Name is missing on the
  // server as well, while X-Plain still goes out.
  r.setHeader("X-Name", "value\r\nX-Injected: 1");
  r.setHeader("X-Plain", "kept");
  auto out = load(r);
  ASSERT_FALSE(out.error);
  auto logged = server().requestLog().last("GET", "/echo");
  EXPECT_FALSE(logged->header("X-Injected"));
  EXPECT_FALSE(logged->header("X-Name"));
  EXPECT_EQ(logged->header("X-Plain"), "kept");
}

TEST_F(URLSessionTest, RedirectsAreFollowedWithTheRightMethod) {
  // The target's own ? and = are escaped as %3F and %3D, so they belong to the value of "to".
  // Decoded, the target is /echo?hop=1, and the response must report that final URL.
  auto get = load(request(http("/redirect?to=/echo%3Fhop%3D1")));
  ASSERT_FALSE(get.error);
  EXPECT_EQ(get.response->url, http("/echo?hop=1"));
  EXPECT_EQ(get.json()["query"]["hop"], "1");

  struct Case {
    int status;
    std::string expectedMethod;
    std::string expectedBody;
  };
  // After a POST, 302 and 303 go on as a GET without the body, while 307 and 308 repeat both the
  // method and the body.
  for (const Case& c :
       std::vector<Case>{{302, "GET", ""}, {303, "GET", ""}, {307, "POST", "k=v"}, {308, "POST", "k=v"}}) {
    SCOPED_TRACE(c.status);
    auto r = request(http("/redirect?to=/echo&status=" + std::to_string(c.status)), "POST");
    r.setHeader("Content-Type", "application/x-www-form-urlencoded");
    r.setBody("k=v");
    auto out = load(r);
    ASSERT_FALSE(out.error);
    EXPECT_EQ(out.json()["method"], c.expectedMethod);
    EXPECT_EQ(out.json()["body"], c.expectedBody);
  }

  // A redirect loop ends with the too-many-redirects error.
  server().router().get("/loop", [](const auto&) { return devserver::HttpResponse::redirect("/loop"); });
  // The route redirects to itself, so nothing but the task's own limit on redirects can end this
  // load.
  auto endless = load(request(http("/loop")));
  ASSERT_TRUE(endless.error);
  EXPECT_TRUE(endless.error->is(kURLErrorDomain, -1007));
}

TEST_F(URLSessionTest, RedirectsCanBeLeftToTheCallerAndBodiesCapped) {
  auto r = request(http("/redirect?to=/echo"));
  r.followsRedirects = false;
  auto held = load(r);
  ASSERT_FALSE(held.error);
  EXPECT_EQ(held.response->statusCode, 302);
  EXPECT_EQ(held.response->headers.get("Location"), "/echo");
  // The 302 itself is the result: its Location is left for the caller to read, and the target was
  // never requested.
  EXPECT_EQ(server().requestLog().count("GET", "/echo"), 0);

  struct Case {
    size_t cap;
    bool fails;
  };
  // A cap of 0 means no limit, and the cap is inclusive: a body of 100 bytes passes with a cap of
  // 100 and fails with 99.
  for (const Case& c : std::vector<Case>{{0, false}, {100, false}, {99, true}, {1, true}}) {
    SCOPED_TRACE(c.cap);
    auto capped = request(http("/bytes/100"));
    capped.maxResponseBytes = c.cap;
    auto out = load(capped);
    EXPECT_EQ(out.error.has_value(), c.fails);
    if (c.fails) {
      EXPECT_TRUE(out.error->is(kURLErrorDomain, kURLErrorDataLengthExceedsMaximum));
    } else {
      EXPECT_EQ(out.body.size(), 100u);
    }
  }
}

TEST_F(URLSessionTest, GzipBodiesArriveDecoded) {
  auto out = load(request(http("/gzip")));
  ASSERT_FALSE(out.error);
  // The JSON parses only if the body was decompressed before the completion got it; the caller
  // does nothing for that.
  EXPECT_EQ(out.json()["gzipped"], true);
  EXPECT_NE(out.json()["accept"].get<std::string>().find("gzip"), std::string::npos);
}

TEST_F(URLSessionTest, TlsWithTheTrustedTestCA) {
  auto out = load(request(https("/echo")));
  ASSERT_FALSE(out.error) << out.error->describe();
  EXPECT_EQ(out.json()["service"], "https");
}

TEST_F(URLSessionTest, UntrustedCertificateFails) {
  // The system store does not know the devserver's CA.
  TrustSettings::setCAFile(std::nullopt);
  auto untrusted = load(request(https("/echo")));
  ASSERT_TRUE(untrusted.error);
  EXPECT_TRUE(untrusted.error->is(kURLErrorDomain, kURLErrorServerCertificateUntrusted))
      << untrusted.error->describe();

  // A trusted chain for another name fails too.
  TrustSettings::setCAFile(server().caFile());
  // The map sends this name to the devserver's TLS port. The chain is now trusted, so the name
  // missing from the certificate is what makes the load fail.
  hostMap().add("elsewhere.example", 443, {"127.0.0.1", server().port("https")});
  auto wrongName = load(request("https://elsewhere.example/echo"));
  ASSERT_TRUE(wrongName.error);
  EXPECT_TRUE(wrongName.error->is(kURLErrorDomain, kURLErrorServerCertificateUntrusted));
  // Both loads failed in the TLS handshake, before any HTTP request was sent, so the server logged
  // nothing.
  EXPECT_EQ(server().requestLog().size(), 0u);
}

// Against a devserver, an address a server hands out under a shipped web
// host name reaches the devserver too (the certificate check keeps the name);
// plain TCP hosts, addresses and region patterns get no alias.
TEST_F(URLSessionTest, ShippedWebHostNamesReachTheDevserverThroughTheOverlaysAliases) {
  const Configuration shipped(nlohmann::json::parse(R"({"hosts": {"live": {
    "avatarCDN": {"scheme": "https", "host": "avatar.tolvan.test", "devserver": "https"},
    "tcp": {"host": "tcp.tolvan.test", "port": 19000, "devserver": "https"},
    "regional": {"scheme": "https", "host": "api.{region}.tolvan.test", "devserver": "https"},
    "loopback": {"scheme": "https", "host": "127.0.0.1", "devserver": "https"}}}})"));
  Configuration overlaid = shipped;
  overlaid.merge(shipped.devserverOverlay({{"https", server().port("https")}}));
  ASSERT_TRUE(overlaid.find("hostAliases"));
  // Of the four hosts only avatarCDN qualifies: "tcp" has no web scheme, "regional" is a pattern
  // and "loopback" is already an address.
  EXPECT_EQ(overlaid.find("hostAliases")->size(), 1u) << overlaid.find("hostAliases")->dump();
  // Two unusable aliases join the good one: port 70000 is above the highest port, 65535, and the
  // other value is a string where an object is needed. Both must be skipped without harming the
  // valid entry.
  overlaid.merge({{"hostAliases",
                   {{"bad.tolvan.test", {{"host", "127.0.0.1"}, {"port", 70000}}},
                    {"worse.tolvan.test", "127.0.0.1"}}}});
  // Emptied first, so that the count below covers the configured aliases alone and the load can
  // reach the server through nothing else.
  hostMap().clear();
  addConfiguredHostAliases(hostMap(), overlaid);
  ASSERT_EQ(hostMap().entries().size(), 1u);
  auto out = load(request("https://avatar.tolvan.test/echo"));
  ASSERT_FALSE(out.error) << out.error->describe();
  EXPECT_EQ(out.response->statusCode, 200);
  ASSERT_EQ(server().requestLog().size(), 1u);
  EXPECT_EQ(server().requestLog().requests()[0].header("Host"), "avatar.tolvan.test");
}

TEST_F(URLSessionTest, TransportFailuresMapToTheLoadingErrors) {
  struct Case {
    std::string name;
    devserver::Fault fault;
    int64_t code;
  };
  devserver::Fault garbage;
  garbage.malformedHttp = true;
  const std::vector<Case> cases = {
      {"drop", devserver::Fault::dropped(), -1005},
      {"garbage", garbage, kURLErrorBadServerResponse},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server().faults().set("GET", "/echo", c.fault);
    auto out = load(request(http("/echo")));
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.error->code(), c.code) << out.error->describe();
    // The error names the URL that failed, so a caller can report it without keeping the request.
    EXPECT_EQ(out.error->userInfo()["NSErrorFailingURLStringKey"], http("/echo"));
  }
  server().faults().clearAll();

  // Port 1 on the loopback address is expected to have no listener. The name resolves through the
  // map, so the failure is a refused connection and not a failed lookup.
  hostMap().add("closed.devserver.test", 80, {"127.0.0.1", 1});
  auto refused = load(request("http://closed.devserver.test/"));
  ASSERT_TRUE(refused.error);
  EXPECT_TRUE(refused.error->is(kURLErrorDomain, kURLErrorCannotConnectToHost)) << refused.error->describe();

  // Only HTTP(S) is loaded: no file:// reads through the loader.
  auto file = load(request("file:///etc/hostname"));
  ASSERT_TRUE(file.error);
  EXPECT_EQ(file.error->code(), -1002);
}

TEST_F(URLSessionTest, StatusAndMalformedBodyFaults) {
  server().faults().set("GET", "/echo", devserver::Fault::withStatus(503));
  auto status = load(request(http("/echo")));
  ASSERT_FALSE(status.error);
  EXPECT_EQ(status.response->statusCode, 503);

  server().faults().set("GET", "/echo", devserver::Fault::malformed());
  auto malformed = load(request(http("/echo")));
  ASSERT_FALSE(malformed.error);
  // The loader does not judge the content: a body that is not JSON is still a successful load, and
  // the trouble shows up when the caller parses it.
  EXPECT_TRUE(malformed.json().is_discarded());
}

TEST_F(URLSessionTest, TimeOutUnderADelayedRoute) {
  server().faults().set("GET", "/echo", devserver::Fault::delayed(10min));
  auto r = request(http("/echo"));
  r.timeout = 5s;
  Outcome out;
  start(r, out);
  // The clock moves only after the server has logged the request, so the time-out strikes an
  // exchange that is really under way.
  ASSERT_TRUE(runUntil([&] { return server().requestLog().count("GET", "/echo") == 1; }));
  // 4900 ms stays just under the 5 s time-out, and the 100 ms after it reach the limit exactly.
  advance(4900ms);
  EXPECT_EQ(out.calls, 0);
  advance(100ms);
  ASSERT_EQ(out.calls, 1);
  ASSERT_TRUE(out.error);
  EXPECT_TRUE(out.error->is(kURLErrorDomain, kURLErrorTimedOut));
  EXPECT_FALSE(out.response);
  // The abandoned exchange ends on the server too.
  EXPECT_TRUE(runUntil([&] { return server().openHttpConnections() == 0; }));
  EXPECT_EQ(out.calls, 1);
}

// The time-out is an idle interval: a load that keeps receiving bytes lives
// past it, one that goes quiet fails a whole interval after its last bytes;
// a total deadline ends a load however busy.
TEST_F(URLSessionTest, TimeOutIsAnIdleIntervalWithAnOptionalTotalDeadline) {
  struct Case {
    const char* name;
    Duration every;
    int chunks;
    Duration totalTimeout;
    Duration failsAt;  // zero: succeeds
  };
  // In "quiet" the first chunk is due at 12 s, so the 10 s idle limit strikes first. In "deadline"
  // the 6 s gaps keep the idle timer content, but the 20 s total falls between the chunks at 18
  // and 24 s.
  const Case cases[] = {
      {"busy", 6s, 4, Duration::zero(), Duration::zero()},  // 30 s in all, never 10 s idle
      {"quiet", 12s, 4, Duration::zero(), 10s},
      {"deadline", 6s, 4, 20s, 20s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // rfind with position 0 is a prefix test, so the handler answers for this host's URLs and
    // leaves other loads alone.
    URLProtocol::registerClass(
        "trickle", [](const URLRequest& r) { return r.url.rfind("https://slow.test/", 0) == 0; },
        [&c](const URLRequest& r, std::weak_ptr<URLProtocolClient> client) {
          return std::make_shared<TrickleProtocol>(r, client, c.every, c.chunks);
        });
    auto r = request("https://slow.test/feed");
    r.timeout = 10s;
    r.totalTimeout = c.totalTimeout;
    Outcome out;
    start(r, out);
    Duration elapsed{};
    // Steps of 1 s let elapsed match the expected failure time exactly; the 60 s bound ends the
    // loop if no completion ever comes, as the longest case needs 30 s.
    while (out.calls == 0 && elapsed < 60s) {
      advance(1s);
      elapsed += 1s;
      // Completions arrive on a later turn of the loop. Draining it here books them in the same
      // second as the timer that caused them.
      runUntilIdle();
    }
    ASSERT_EQ(out.calls, 1);
    if (c.failsAt == Duration::zero()) {
      EXPECT_FALSE(out.error);
      EXPECT_EQ(std::string(asStringView(out.body)), "chunk;chunk;chunk;chunk;");
    } else {
      ASSERT_TRUE(out.error);
      EXPECT_TRUE(out.error->is(kURLErrorDomain, kURLErrorTimedOut));
      EXPECT_EQ(elapsed, c.failsAt);
    }
  }
}

TEST_F(URLSessionTest, CancelStopsTheTransferAndCompletesOnce) {
  server().faults().set("GET", "/echo", devserver::Fault::delayed(10min));
  Outcome out;
  auto task = start(request(http("/echo")), out);
  ASSERT_TRUE(runUntil([&] { return server().requestLog().count("GET", "/echo") == 1; }));
  EXPECT_EQ(server().openHttpConnections(), 1);
  task->cancel();
  // A second cancel() while the first is pending must not queue another completion.
  task->cancel();
  EXPECT_EQ(out.calls, 0) << "the completion comes on the next turn, not inside cancel()";
  EXPECT_EQ(task->state(), URLSessionTask::State::Canceling);
  runUntilIdle();
  ASSERT_EQ(out.calls, 1);
  EXPECT_TRUE(out.error->isCancelled());
  EXPECT_EQ(task->state(), URLSessionTask::State::Completed);
  EXPECT_TRUE(runUntil([&] { return server().openHttpConnections() == 0; }));
  // Moving the clock on gives a timer left armed by the cancelled load the chance to fire, which
  // would show as a second call.
  advance(2min);
  runUntilIdle();
  EXPECT_EQ(out.calls, 1);
}

// The pending cancellation owns the task: a loop torn down before its next
// turn (the end of a test, the end of the process) frees the task with it.
TEST_F(URLSessionTest, ACancelledTaskGoesWithItsUndeliveredCompletion) {
  server().faults().set("GET", "/echo", devserver::Fault::delayed(10min));
  Outcome running;
  // Only a weak pointer is kept, so after this statement the running task holds itself alive.
  std::weak_ptr<URLSessionTask> sent = start(request(http("/echo")), running);
  ASSERT_TRUE(runUntil([&] { return server().requestLog().count("GET", "/echo") == 1; }));
  Outcome suspended;
  auto handle = session_->dataTask(request(http("/echo")), [&](auto&, auto&, auto&) { ++suspended.calls; });
  std::weak_ptr<URLSessionTask> neverSent = handle;
  ASSERT_FALSE(sent.expired());
  sent.lock()->cancel();
  handle->cancel();
  // With the handle gone, the pending cancellation is the last owner of this task, which was never
  // resumed.
  handle.reset();
  // Drops the queued completions without running them. Both tasks must be freed with them, and
  // neither callback may be called.
  loop().reset();
  EXPECT_TRUE(sent.expired());
  EXPECT_TRUE(neverSent.expired());
  EXPECT_EQ(running.calls + suspended.calls, 0);
}

TEST_F(URLSessionTest, ARunningTaskCompletesWithoutItsHandleAndSessionEndCancels) {
  Outcome detached;
  start(request(http("/echo")), detached);  // handle dropped at once
  ASSERT_TRUE(runUntil([&] { return detached.calls == 1; }));
  EXPECT_FALSE(detached.error);

  server().faults().set("GET", "/slow", devserver::Fault::delayed(10min));
  Outcome pending;
  start(request(http("/slow")), pending);
  // Ending the session cancels its running tasks, but their completions still arrive, with the
  // cancellation error.
  session_.reset();
  runUntilIdle();
  ASSERT_EQ(pending.calls, 1);
  EXPECT_TRUE(pending.error->isCancelled());
}

TEST_F(URLSessionTest, UploadsFromDataAndFileAndMultipart) {
  auto r = request(http("/echo"), "PUT");
  Outcome fromData;
  session_
      ->uploadTask(r, toBytes("payload-bytes"),
                   [&](auto&, auto& body, auto& error) {
                     fromData.body = body;
                     fromData.error = error;
                     ++fromData.calls;
                   })
      ->resume();
  ASSERT_TRUE(runUntil([&] { return fromData.calls == 1; }));
  EXPECT_EQ(fromData.json()["body"], "payload-bytes");

  auto file = tempDir() / "upload.bin";
  std::string big(300000, 'z');
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before the upload reads it.
  std::ofstream(file, std::ios::binary) << big;
  Outcome fromFile;
  session_
      ->uploadTask(request(http("/echo"), "POST"), file,
                   [&](auto&, auto& body, auto& error) {
                     fromFile.body = body;
                     fromFile.error = error;
                     ++fromFile.calls;
                   })
      ->resume();
  ASSERT_TRUE(runUntil([&] { return fromFile.calls == 1; }));
  ASSERT_FALSE(fromFile.error);
  EXPECT_EQ(server().requestLog().last("POST", "/echo")->body, big);

  MultipartFormData form("XyZBoundary");
  form.addField("title", "hello");
  // Seven bytes, among them a zero and one above 127, so a part handled as text or cut at the zero
  // would not report a size of 7.
  form.addFile("image", "a.png", "image/png", Bytes{0x89, 'P', 'N', 'G', 0, 1, 2});
  auto up = request(http("/upload"), "POST");
  up.setHeader("Content-Type", form.contentType());
  up.setBody(form.body());
  auto out = load(up);
  ASSERT_FALSE(out.error);
  auto parts = out.json()["parts"];
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0]["name"], "title");
  EXPECT_EQ(parts[0]["value"], "hello");
  EXPECT_EQ(parts[1]["filename"], "a.png");
  EXPECT_EQ(parts[1]["contentType"], "image/png");
  EXPECT_EQ(parts[1]["size"], 7);
}

TEST_F(URLSessionTest, TheCapHoldsDuringTheTransferForDataAndDownloadTasks) {
  // Gzip-encoded, the announced length is a few hundred bytes: only the bytes as they arrive tell.
  auto capped = request(http("/gzip/bytes/200000"));
  capped.maxResponseBytes = 1000;
  auto out = load(capped);
  ASSERT_TRUE(out.error);
  EXPECT_TRUE(out.error->is(kURLErrorDomain, kURLErrorDataLengthExceedsMaximum));

  std::optional<Error> downloadError;
  // Starts as true, so the check below passes only if the callback ran and was given no file.
  bool hadFile = true;
  int calls = 0;
  session_
      ->downloadTask(capped,
                     [&](auto&, auto& location, auto& error) {
                       ++calls;
                       downloadError = error;
                       hadFile = location.has_value();
                     })
      ->resume();
  ASSERT_TRUE(runUntil([&] { return calls == 1; }));
  ASSERT_TRUE(downloadError);
  EXPECT_TRUE(downloadError->is(kURLErrorDomain, kURLErrorDataLengthExceedsMaximum));
  EXPECT_FALSE(hadFile);

  // The cap counts decoded bytes: set to exactly the decoded size, it lets the same compressed
  // body through whole.
  capped.maxResponseBytes = 200000;
  EXPECT_EQ(load(capped).body.size(), 200000u);
}

TEST_F(URLSessionTest, ProgressFollowsTheBodyUpToItsAnnouncedLengthAndStopsAtCompletion) {
  struct Seen {
    std::vector<std::pair<int64_t, int64_t>> progress;
    // The number of reports seen when the completion ran. If it equals the final number, no report
    // came after completion.
    size_t beforeCompletion = 0;
    int calls = 0;
  };
  // Received counts must grow strictly, so a repeated report fails too, and the last report must
  // pair the full length with the announced one.
  auto check = [](const Seen& seen, int64_t total) {
    ASSERT_FALSE(seen.progress.empty());
    EXPECT_EQ(seen.beforeCompletion, seen.progress.size());
    for (size_t i = 1; i < seen.progress.size(); ++i)
      EXPECT_GT(seen.progress[i].first, seen.progress[i - 1].first);
    EXPECT_EQ(seen.progress.back(), (std::pair<int64_t, int64_t>{total, total}));
  };
  Seen data;
  auto task = session_->dataTask(request(http("/bytes/200000")), [&](auto&, auto&, auto&) {
    data.beforeCompletion = data.progress.size();
    ++data.calls;
  });
  task->setProgressHandler([&](int64_t received, int64_t expected) {
    data.progress.push_back({received, expected});
  });
  task->resume();
  ASSERT_TRUE(runUntil([&] { return data.calls == 1; }));
  runUntilIdle();
  check(data, 200000);

  Seen file;
  auto download = session_->downloadTask(request(http("/bytes/150000")), [&](auto&, auto&, auto&) {
    file.beforeCompletion = file.progress.size();
    ++file.calls;
  });
  download->setProgressHandler([&](int64_t received, int64_t expected) {
    file.progress.push_back({received, expected});
  });
  download->resume();
  ASSERT_TRUE(runUntil([&] { return file.calls == 1; }));
  runUntilIdle();
  check(file, 150000);

  // An answer of an interception handler that announces no length: -1.
  URLProtocol::registerClass(
      "trickle-progress", [](const URLRequest& r) { return r.url == "https://trickle.test/p"; },
      [](const URLRequest& r, std::weak_ptr<URLProtocolClient> c) {
        return std::make_shared<TrickleProtocol>(r, std::move(c), std::chrono::milliseconds(10), 2);
      });
  Seen trickled;
  auto intercepted = session_->dataTask(request("https://trickle.test/p"), [&](auto&, auto&, auto&) {
    trickled.beforeCompletion = trickled.progress.size();
    ++trickled.calls;
  });
  intercepted->setProgressHandler([&](int64_t received, int64_t expected) {
    trickled.progress.push_back({received, expected});
  });
  intercepted->resume();
  ASSERT_TRUE(runUntil([&] {
    // The predicate moves the clock itself, one chunk interval per poll; without that the
    // handler's timer would never come due. The third tick ends the load.
    advance(std::chrono::milliseconds(10));
    return trickled.calls == 1;
  }));
  URLProtocol::unregisterClass("trickle-progress");
  // Each "chunk;" is 6 bytes, so the counts are 6 and 12. The finish adds no report of its own.
  EXPECT_EQ(trickled.progress, (std::vector<std::pair<int64_t, int64_t>>{{6, -1}, {12, -1}}));
  EXPECT_EQ(trickled.beforeCompletion, 2u);
}

TEST_F(URLSessionTest, DownloadGoesToATemporaryFileThatIsRemovedAfterTheCallback) {
  std::optional<std::filesystem::path> seen;
  std::string content;
  int calls = 0;
  session_
      ->downloadTask(request(http("/bytes/200000")),
                     [&](auto& response, auto& location, auto& error) {
                       // Counted before the assertions: a failing ASSERT leaves only this lambda,
                       // and the wait below must still end.
                       ++calls;
                       ASSERT_FALSE(error);
                       EXPECT_EQ(response->statusCode, 200);
                       ASSERT_TRUE(location);
                       seen = location;
                       EXPECT_EQ(location->parent_path(), appPaths().temporary());
                       // The content has to be read here, inside the callback, because the file is
                       // gone once it returns; the copied path serves to check that.
                       std::ifstream in(*location, std::ios::binary);
                       content.assign(std::istreambuf_iterator<char>(in), {});
                     })
      ->resume();
  ASSERT_TRUE(runUntil([&] { return calls == 1; }));
  EXPECT_EQ(content.size(), 200000u);
  EXPECT_EQ(content.substr(0, 3), "abc");
  EXPECT_FALSE(std::filesystem::exists(*seen));
}

}  // namespace
}  // namespace platform::net
