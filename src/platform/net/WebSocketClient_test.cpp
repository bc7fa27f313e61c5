/*
 * Runs the client against the fixture's local server, over plain and TLS connections, and checks
 * the events it delivers. Each test records the callbacks in a Log and turns the loop until the
 * awaited entry appears. The cases cover echo, ping, closing from either side, and failures before
 * opening.
 */
#include "platform/net/WebSocketClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/NetTestFixture.h"

namespace platform::net {
namespace {

class WebSocketClientTest : public devserver::testing::NetTest {
 protected:
  struct Log {
    bool open = false;
    std::vector<std::string> texts;
    std::vector<std::string> pongs;
    std::optional<std::pair<uint16_t, std::string>> closed;
    std::optional<Error> error;
    // Counts closes and errors together, so a connection that ended twice would show as 2.
    int endings = 0;
  };

  // The handlers hold a reference to log, so it must outlive the client; the tests declare it
  // first for that reason.
  std::shared_ptr<WebSocketClient> make(const std::string& url, Log& log, HTTPHeaders headers = {}) {
    auto ws = WebSocketClient::create(url, std::move(headers));
    WebSocketClient::Handlers h;
    h.onOpen = [&log] { log.open = true; };
    h.onText = [&log](const std::string& t) { log.texts.push_back(t); };
    h.onPong = [&log](const std::string& p) { log.pongs.push_back(p); };
    h.onClose = [&log](uint16_t code, const std::string& reason) {
      log.closed = {code, reason};
      ++log.endings;
    };
    h.onError = [&log](const Error& e) {
      log.error = e;
      ++log.endings;
    };
    ws->setHandlers(h);
    return ws;
  }
};

TEST_F(WebSocketClientTest, EchoWithHeadersPingAndServerCloseCode) {
  for (std::string scheme : {"ws", "wss"}) {
    SCOPED_TRACE(scheme);
    // Sends a made-up host and port to the local server, using its TLS or plain port to match the
    // scheme.
    hostMap().add("chat.devserver.test", 19600,
                  {"127.0.0.1", server().port(scheme == "wss" ? "https" : "http")});
    Log log;
    auto ws = make(scheme + "://chat.devserver.test:19600/ws/echo", log, {{"X-Client", "tolvan"}});
    ws->connect();
    // Also stops on an ending, so a failed connection shows its error below instead of waiting for
    // a text that cannot come.
    ASSERT_TRUE(runUntil([&] { return log.texts.size() == 1 || log.endings > 0; }));
    ASSERT_TRUE(log.open) << (log.error ? log.error->describe() : "");
    // The greeting returns the X-Client value, which proves the extra header reached the server.
    EXPECT_EQ(nlohmann::json::parse(log.texts[0])["hello"], "tolvan");
    auto upgrade = server().requestLog().last("GET", "/ws/echo");
    ASSERT_TRUE(upgrade);
    // The Host header names the requested host and port, not the mapped 127.0.0.1.
    EXPECT_EQ(upgrade->header("Host"), "chat.devserver.test:19600");

    ws->sendText(R"({"cmd":1024,"id":1})");
    ws->sendText("second");
    ws->ping("are-you-there");
    // Three texts are the greeting plus two echoes.
    ASSERT_TRUE(runUntil([&] { return log.texts.size() == 3 && log.pongs.size() == 1; }));
    EXPECT_EQ(log.texts[1], R"({"cmd":1024,"id":1})");
    EXPECT_EQ(log.texts[2], "second");
    EXPECT_EQ(log.pongs[0], "are-you-there");

    // The server reads this text as a command to close with code 4001 and the reason "going away".
    ws->sendText("close 4001 going away");
    ASSERT_TRUE(runUntil([&] { return log.endings > 0; }));
    ASSERT_TRUE(log.closed);
    EXPECT_EQ(log.closed->first, 4001);
    EXPECT_EQ(log.closed->second, "going away");
    EXPECT_FALSE(log.error);
    EXPECT_EQ(ws->state(), WebSocketClient::State::Closed);
    // Lets any late event arrive before the endings are counted.
    runUntilIdle();
    EXPECT_EQ(log.endings, 1);
  }
}

TEST_F(WebSocketClientTest, ClientCloseIsAnsweredWithItsCode) {
  Log log;
  auto ws = make("ws://api.devserver.test/ws/echo", log);
  ws->connect();
  ASSERT_TRUE(runUntil([&] { return !log.texts.empty(); }));
  ws->close(1000, "bye");
  ASSERT_TRUE(runUntil([&] { return log.endings > 0; }));
  ASSERT_TRUE(log.closed) << (log.error ? log.error->describe() : "");
  EXPECT_EQ(log.closed->first, 1000);
  // The client is Closed by now, so this must be dropped without causing another ending.
  ws->sendText("ignored after close");
  runUntilIdle();
  EXPECT_EQ(log.endings, 1);
}

TEST_F(WebSocketClientTest, FailuresAreErrorValues) {
  struct Case {
    std::string name;
    std::string url;
    // Whether the server's own CA is installed for the case; without it the certificate chain
    // cannot be verified.
    bool trust;
    int64_t code;
  };
  const std::vector<Case> cases = {
      {"untrusted", "wss://api.devserver.test/ws/echo", false, kURLErrorServerCertificateUntrusted},
      {"no endpoint", "ws://api.devserver.test/ws/missing", true, kURLErrorBadServerResponse},
      {"bad scheme", "http://api.devserver.test/ws/echo", true, -1002},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set for every case, so one case's trust does not carry over into the next.
    TrustSettings::setCAFile(c.trust ? std::optional(server().caFile()) : std::nullopt);
    Log log;
    auto ws = make(c.url, log);
    ws->connect();
    ASSERT_TRUE(runUntil([&] { return log.endings > 0; }));
    ASSERT_TRUE(log.error);
    EXPECT_EQ(log.error->code(), c.code) << log.error->describe();
    // All three cases fail before the upgrade completes, so onOpen must not have run.
    EXPECT_FALSE(log.open);
  }
}

}  // namespace
}  // namespace platform::net
