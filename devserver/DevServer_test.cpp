/*
 * Drives devserver instances through real HTTP requests made with the platform's URLSession, and
 * runs the devserver executable once as a child process. A request is asynchronous, so a case
 * starts it and then waits in runUntil() for a value that the completion callback sets. Delayed
 * answers follow the test's manual clock, so a ten-minute delay costs no real time and ends only
 * when a case advances the clock. The server's log and counters tell a case when a request has
 * really arrived, which has to be known before it stops the server, cancels or moves time. The
 * parser case at the end of the in-process ones needs no server.
 */
#include "devserver/DevServer.h"

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/ContentFiles.h"
#include "devserver/EmoticonFiles.h"
#include "devserver/GamePortals.h"
#include "platform/net/HostMap.h"
#include "platform/net/TrustSettings.h"
#include "platform/net/URLSession.h"
#include "platform/testing/PlatformTest.h"

namespace devserver {
namespace {

using namespace std::chrono_literals;
using platform::net::URLRequest;
using platform::net::URLSession;

// Turns the asynchronous session into a call that returns, so a case can check a status or body in
// one expression. The loop, the manual clock and the temporary folder come from the base class.
class DevServerTest : public platform::testing::PlatformTest {
 protected:
  struct Reply {
    int status = 0;
    std::string body;
    std::optional<platform::Error> error;
    std::string contentType;
  };

  // Sends one request and waits for its callback, which fills `reply`. If the wait gives up, the
  // expectation fails but the case goes on with a default Reply: status 0, empty body and no
  // error.
  Reply get(URLSession& session, const std::string& url, const std::string& method = "GET") {
    std::optional<Reply> reply;
    URLRequest r(url);
    r.method = method;
    session
        .dataTask(r,
                  [&](auto& response, auto& body, auto& error) {
                    Reply out;
                    // Without a response, as on a failed connection, the status stays 0 and
                    // `error` tells the reason.
                    if (response) {
                      out.status = response->statusCode;
                      out.contentType = response->mimeType();
                    }
                    out.body = std::string(platform::asStringView(body));
                    out.error = error;
                    // Assigned last, because the wait below ends as soon as `reply` holds a value.
                    reply = out;
                  })
        ->resume();
    EXPECT_TRUE(runUntil([&] { return reply.has_value(); }));
    return reply.value_or(Reply{});
  }
};

// Follows one server through start, stop and a second start. Its port reads 0 both before the
// first start and after the stop.
TEST_F(DevServerTest, StartsOnEphemeralPortsReportsThemAndStopsCleanly) {
  DevServer server;
  EXPECT_EQ(server.port("http"), 0);
  server.start();
  auto ports = server.ports();
  for (const char* name : {"http", "https", "tcp-echo", "udp-echo"}) {
    // Checked before the lookup below, since operator[] on a missing name would insert it with
    // port 0.
    ASSERT_TRUE(ports.count(name)) << name;
    EXPECT_NE(ports[name], 0);
  }
  EXPECT_NE(ports["http"], ports["https"]);
  EXPECT_EQ(server.portsJson()["https"], ports["https"]);

  // A request parked on a delayed route does not hold up stop().
  server.faults().set("GET", "/echo", Fault::delayed(10min));
  URLSession session;
  bool answered = false;
  session
      .dataTask(URLRequest(server.httpBaseURL() + "/echo"),
                [&](auto&, auto&, auto& error) {
                  answered = true;
                  EXPECT_TRUE(error);
                })
      ->resume();
  // The log entry proves that the request has reached the server. Stopping earlier could merely
  // refuse a connection and would show nothing about a parked request.
  ASSERT_TRUE(runUntil([&] { return server.requestLog().size() == 1; }));
  server.stop();
  EXPECT_FALSE(server.isRunning());
  EXPECT_EQ(server.port("http"), 0);
  ASSERT_TRUE(runUntil([&] { return answered; }));

  // It starts again with its routes intact.
  server.faults().clearAll();
  server.start();
  // The base URL is read again because a restart binds new ephemeral ports. The fault had to be
  // cleared first, or this request would be held like the one before.
  EXPECT_EQ(get(session, server.httpBaseURL() + "/echo").status, 200);
}

TEST_F(DevServerTest, RoutesFaultsAndTheRequestLog) {
  DevServer server;
  server.router().post("/api/items", [](const HttpRequest& r) {
    return HttpResponse::json({{"got", r.json()["name"]}}, 201);
  });
  server.router().get("/api/*", [](const HttpRequest& r) {
    return HttpResponse::json({{"prefix", r.path}});
  });
  server.start();
  URLSession session;
  const std::string base = server.httpBaseURL();

  EXPECT_EQ(nlohmann::json::parse(get(session, base + "/api/anything/here").body)["prefix"],
            "/api/anything/here");
  // POST has a route for this exact path and GET has the wildcard, but DELETE has neither. A
  // method that does not match is answered with 404, not 405.
  EXPECT_EQ(get(session, base + "/api/items", "DELETE").status, 404);
  EXPECT_EQ(get(session, base + "/nowhere").status, 404);

  Fault once = Fault::withStatus(500);
  // One use only: the first request below gets the 500 and spends the fault, the second reaches
  // the wildcard route again and gets 200.
  once.times = 1;
  server.faults().set("*", "/api/*", once);
  EXPECT_EQ(get(session, base + "/api/x").status, 500);
  EXPECT_EQ(get(session, base + "/api/x").status, 200);

  server.requestLog().clear();
  URLRequest post(base + "/api/items");
  post.method = "POST";
  post.setHeader("Content-Type", "application/json");
  post.setHeader("Cookie", "session=abc; theme=dark");
  post.setBody(R"({"name":"lamp"})");
  std::optional<int> status;
  session.dataTask(post, [&](auto& response, auto&, auto&) { status = response->statusCode; })->resume();
  ASSERT_TRUE(runUntil([&] { return status.has_value(); }));
  EXPECT_EQ(*status, 201);
  auto logged = server.requestLog().last("POST", "/api/items");
  ASSERT_TRUE(logged);
  EXPECT_EQ(logged->json()["name"], "lamp");
  // The single Cookie header comes back as separate pairs, without the blank that follows the
  // semicolon.
  EXPECT_EQ(logged->cookies(), (std::map<std::string, std::string>{{"session", "abc"}, {"theme", "dark"}}));
  EXPECT_EQ(logged->service, "http");
}

// A late answer waits on the test's manual clock, not in real time; a client
// that leaves first releases it.
TEST_F(DevServerTest, DelayedAnswersWaitOnTheManualClock) {
  DevServer server;
  server.start();
  URLSession session;
  Fault slow = Fault::delayed(10min);
  // One use for the request that waits to the end, one for the request that is cancelled.
  slow.times = 2;
  server.faults().set("GET", "/echo", slow);
  std::optional<int> status;
  URLRequest patient(server.httpBaseURL() + "/echo");
  patient.timeout = 1h;  // the client's own time-out stays out of the way
  // -1 marks a failed request, so that a failure ends the wait below and is still distinct from
  // the 200 expected.
  session
      .dataTask(patient, [&](auto& response, auto&, auto&) { status = response ? response->statusCode : -1; })
      ->resume();
  ASSERT_TRUE(runUntil([&] { return server.faults().heldAnswers() == 1; }));
  // Counted only once its timer is in place, so the advance below moves it.
  ASSERT_TRUE(loop().nextTimerDue());
  // The timer was set at or before the current manual time, so it can be due at most ten minutes
  // from now.
  EXPECT_LE(*loop().nextTimerDue(), clock().monotonicNow() + 10min);
  // One second short of the delay. Running the loop until idle gives a premature answer the chance
  // to show itself before the status is checked; the last second then completes 10min.
  advance(9min + 59s);
  runUntilIdle();
  EXPECT_FALSE(status);
  advance(1s);
  ASSERT_TRUE(runUntil([&] { return status.has_value(); }));
  EXPECT_EQ(*status, 200);
  EXPECT_EQ(server.faults().heldAnswers(), 0);

  URLSession other;
  // Takes the fault's second use. The clock is not advanced after this, so only the client's
  // leaving can bring the held count back to 0.
  auto left = other.dataTask(URLRequest(server.httpBaseURL() + "/echo"), [](auto&, auto&, auto&) {});
  left->resume();
  ASSERT_TRUE(runUntil([&] { return server.faults().heldAnswers() == 1; }));
  left->cancel();
  EXPECT_TRUE(runUntil([&] { return server.faults().heldAnswers() == 0; }));
}

// A kept-alive connection whose second request waits on a held answer closes
// at stop(): the held answer keeps neither the connection nor its count.
TEST_F(DevServerTest, StopClosesAKeptAliveConnectionWithAHeldAnswer) {
  for (const bool tls : {false, true}) {
    SCOPED_TRACE(tls ? "https" : "http");
    DevServer server;
    server.start();
    // Each server writes a CA file of its own, so the trust setting has to follow the server of
    // this round. The plain round does not depend on it.
    platform::net::TrustSettings::setCAFile(server.caFile());
    const std::string base = tls ? server.httpsBaseURL() : server.httpBaseURL();
    URLSession session;
    // A completed exchange comes first so that the session has an idle connection to reuse; the
    // count of 1 confirms that it stayed open.
    EXPECT_EQ(get(session, base + "/echo").status, 200);
    ASSERT_EQ(server.openHttpConnections(), 1);

    server.faults().set("GET", "/echo", Fault::delayed(10min));
    std::optional<platform::Error> error;
    bool answered = false;
    URLRequest patient(base + "/echo");
    patient.timeout = 1h;
    session
        .dataTask(patient,
                  [&](auto&, auto&, auto& e) {
                    answered = true;
                    error = e;
                  })
        ->resume();
    ASSERT_TRUE(runUntil([&] { return server.faults().heldAnswers() == 1; }));
    EXPECT_EQ(server.openHttpConnections(), 1);  // the same connection, kept alive

    server.stop();
    // Read directly after stop(), without running the loop: the held answer and the connection
    // must be gone by the time stop() returns. The client's callback is waited for separately.
    EXPECT_EQ(server.faults().heldAnswers(), 0);
    EXPECT_EQ(server.openHttpConnections(), 0);
    ASSERT_TRUE(runUntil([&] { return answered; }));
    EXPECT_TRUE(error);
    // The stopped server's timer is gone: time passing answers nothing late.
    advance(11min);
    runUntilIdle();
    EXPECT_EQ(server.faults().heldAnswers(), 0);
  }
}

// The secret lies beside the fixtures folder, exactly one level up, so a single parent step from
// the served root would reach it.
TEST_F(DevServerTest, StaticFilesStayInsideTheFixturesFolder) {
  auto fixtures = tempDir() / "fixtures";
  std::filesystem::create_directories(fixtures / "cdn");
  std::ofstream(fixtures / "cdn" / "config.json") << R"({"version":3})";
  std::ofstream(tempDir() / "secret.txt") << "do not serve";
  Options options;
  options.fixturesDir = fixtures;
  DevServer server(options);
  server.start();
  URLSession session;
  platform::net::TrustSettings::setCAFile(server.caFile());

  auto file = get(session, server.httpsBaseURL() + "/cdn/config.json");
  ASSERT_FALSE(file.error) << file.error->describe();
  EXPECT_EQ(file.status, 200);
  EXPECT_EQ(file.contentType, "application/json");
  EXPECT_EQ(file.body, R"({"version":3})");
  EXPECT_EQ(get(session, server.httpBaseURL() + "/cdn/missing.json").status, 404);
  // %2E%2E decodes to "..", so the path would name secret.txt in the temporary folder if it were
  // joined to the root unchecked. The body is checked as well as the status, since an error page
  // could still carry the text.
  auto escape = get(session, server.httpBaseURL() + "/%2E%2E/secret.txt");
  EXPECT_EQ(escape.status, 404);
  EXPECT_EQ(escape.body.find("do not serve"), std::string::npos);
  // The CA file is not a property of the session, so it is unset here rather than left for later
  // cases.
  platform::net::TrustSettings::setCAFile(std::nullopt);
}

// The demo files each devserver serves are made once per process; what a
// test changes on one devserver stays there, and one started later serves
// the demo files again.
TEST_F(DevServerTest, EveryDevserverServesTheDemoFilesAndKeepsItsOwnChanges) {
  // Both servers run at the same time in one process, so a change that leaked through shared data
  // would show up in the second one.
  const std::string portal = "/zub/game_portal/7.light.json";
  const std::string emoji = "/mox/resource/emoji/emoj/angry.png";
  DevServer first, second;
  first.start();
  second.start();
  auto firstFiles = ContentFiles::of(first), secondFiles = ContentFiles::of(second);
  auto firstEmoji = EmoticonFiles::of(first), secondEmoji = EmoticonFiles::of(second);
  ASSERT_TRUE(firstFiles && secondFiles && firstEmoji && secondEmoji);
  ASSERT_TRUE(firstFiles->body(portal));
  EXPECT_EQ(nlohmann::json::parse(*firstFiles->body(portal)), demoPortalConfig(7, "light"));
  EXPECT_EQ(firstFiles->body(portal), secondFiles->body(portal));
  const auto face = firstEmoji->file(emoji);
  ASSERT_TRUE(face);
  // A PNG file starts with the byte 0x89 followed by the letters "PNG", hence the offset of 1.
  EXPECT_EQ(face->substr(1, 3), "PNG");

  firstFiles->setFile(portal, {{"changed", true}});
  firstEmoji->setFile(emoji, std::nullopt);
  EXPECT_EQ(firstFiles->body(portal), R"({"changed":true})");
  EXPECT_EQ(nlohmann::json::parse(*secondFiles->body(portal)), demoPortalConfig(7, "light"));
  EXPECT_FALSE(firstEmoji->file(emoji));
  EXPECT_EQ(secondEmoji->file(emoji), face);
  // The demo file is the changed one's stale body.
  firstFiles->setVariant(portal, ContentFiles::Variant::Stale);
  EXPECT_EQ(firstFiles->body(portal), secondFiles->body(portal));

  // Started after the changes above, to show that they did not touch the set that new servers are
  // filled from.
  DevServer third;
  third.start();
  EXPECT_EQ(ContentFiles::of(third)->body(portal), secondFiles->body(portal));
  EXPECT_EQ(EmoticonFiles::of(third)->file(emoji), face);
}

// Parsing is all or nothing: a malformed body gives an empty list, not the parts that were read
// before the error.
TEST(MultipartParse, PartsAndBrokenBodies) {
  const std::string body =
      "--b1\r\nContent-Disposition: form-data; name=\"title\"\r\n\r\nhi\r\n"
      "--b1\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.bin\"\r\nContent-Type: "
      "application/octet-stream\r\n\r\n\x01\x02\r\n--b1--\r\n";
  auto parts = parseMultipart(body, "b1");
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].name, "title");
  EXPECT_EQ(parts[0].body, "hi");
  EXPECT_FALSE(parts[0].filename);
  EXPECT_EQ(parts[1].filename, "a.bin");
  EXPECT_EQ(parts[1].body, "\x01\x02");
  EXPECT_EQ(parts[1].contentType, "application/octet-stream");

  EXPECT_TRUE(parseMultipart("--b1--", "b1").empty());
  // Cutting 12 characters removes the two content bytes, the line break after them and the
  // 8-character closing line. The "title" part is still complete, yet the result must be empty.
  for (std::string broken : {std::string("--b1\r\nno header end"), body.substr(0, body.size() - 12),
                             std::string("--b1xx"), std::string()}) {
    EXPECT_TRUE(parseMultipart(broken, "b1").empty()) << broken;
  }
  // In a form body "+" stands for a blank and %21 for "!". The name without a value and the value
  // without a name must not disturb their neighbours.
  EXPECT_EQ(parseFormEncoded("a=1&b=x+y%21&c&=z")["b"], "x y!");
}

// Runs the real program named by the environment variable and is skipped when that is not set. It
// covers the way from the command line to a clean exit.
TEST_F(DevServerTest, TheExecutableWritesItsPortsAndStopsOnSigterm) {
  const char* binary = std::getenv("DEVSERVER_BINARY");
  if (!binary) GTEST_SKIP() << "DEVSERVER_BINARY not set";
  auto portsFile = tempDir() / "ports.json";
  auto caFile = tempDir() / "ca.pem";
  auto cacheDir = tempDir() / "cache";
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    execl(binary, binary, "--ports-file", portsFile.c_str(), "--ca-file", caFile.c_str(), "--cache-dir",
          cacheDir.c_str(), nullptr);
    // Reached only when execl() fails. _exit() ends the child without running the exit handlers or
    // flushing the output buffers it inherited from the test process; 127 is the shell's usual
    // code for a command that could not be run.
    _exit(127);
  }
  // A check that stops the test early must not leave the server running.
  struct Reaper {
    pid_t pid;
    ~Reaper() {
      // 0 means that the child is already taken care of. The check matters because kill() with pid
      // 0 would signal the test's own process group.
      if (pid <= 0) return;
      kill(pid, SIGKILL);
      // Collects the killed child so that it does not remain as a zombie.
      waitpid(pid, nullptr, 0);
    }
  } reaper{pid};
  // The file appears whole (it is renamed into place) once every service
  // listens. The executable builds the whole demo world first, which on a
  // loaded machine takes longer than a bare start: the common guard applies.
  ASSERT_TRUE(runUntil([&] { return std::filesystem::exists(portsFile); }));
  std::ifstream in(portsFile);
  auto ports = nlohmann::json::parse(in);
  EXPECT_TRUE(ports["http"].is_number_unsigned());
  EXPECT_TRUE(ports["https"].is_number_unsigned());
  EXPECT_TRUE(std::filesystem::exists(caFile));
  // Its keys are kept in the folder it was given, for its next start.
  for (const char* key : {"messenger-login.pem", "signup-password.pem", "script-bundle-signing.pem"})
    EXPECT_TRUE(std::filesystem::exists(cacheDir / key)) << key;

  URLSession session;
  auto reply = get(session, "http://127.0.0.1:" + std::to_string(ports["http"].get<int>()) + "/echo");
  EXPECT_EQ(reply.status, 200);

  // The demo world `make run` shows is in place: the live channel the home's
  // Live button asks for by its alias.
  std::optional<std::string> channel;
  URLRequest ask("http://127.0.0.1:" + std::to_string(ports["http"].get<int>()) + "/api/channel_info_get");
  ask.method = "POST";
  ask.setHeader("Content-Type", "application/json");
  ask.setHeader("X-CSRFToken", "t");
  // The cookie carries the same token as the X-CSRFToken header.
  ask.setHeader("Cookie", "csrftoken=t");
  ask.body = platform::toBytes(R"({"alias":"demo"})");
  session
      .dataTask(ask, [&](auto&, auto& body, auto&) { channel = std::string(platform::asStringView(body)); })
      ->resume();
  ASSERT_TRUE(runUntil([&] { return channel.has_value(); }));
  const auto info = nlohmann::json::parse(*channel, nullptr, false);
  EXPECT_EQ(info.value("result", ""), "success") << *channel;
  EXPECT_EQ(info["reply"].value("alias", ""), "demo") << *channel;

  kill(pid, SIGTERM);
  int status = 0;
  // Disarmed before the wait: once waitpid() has collected the child, its number may be given to
  // another process, which the Reaper must not kill.
  reaper.pid = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // An unhandled SIGTERM would end the process by signal, and WIFEXITED would be false. Exit code
  // 0 therefore shows that the program caught the signal and shut down by itself.
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace devserver
