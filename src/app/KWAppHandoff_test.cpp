#include "app/KWAppHandoff.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "devserver/PushService.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/Resources.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Application.h"

namespace tolvan {
namespace {

class KWAppHandoffTest : public platform::testing::PlatformTest {
 protected:
  std::filesystem::path socket() const { return tempDir() / "p" / "h.sock"; }
};

TEST_F(KWAppHandoffTest, MessagesAreReadStrictly) {
  using Kind = KWAppHandoff::Message::Kind;
  auto open = KWAppHandoff::parseLine("open tolvan://chat/s/42");
  ASSERT_TRUE(open);
  EXPECT_EQ(open->kind, Kind::Open);
  EXPECT_EQ(open->url, "tolvan://chat/s/42");
  auto push = KWAppHandoff::parseLine(R"(push {"data":"s/1"})");
  ASSERT_TRUE(push);
  EXPECT_EQ(push->kind, Kind::Push);
  EXPECT_EQ(*push->payload, (nlohmann::json{{"data", "s/1"}}));
  EXPECT_EQ(KWAppHandoff::parseLine("activate")->kind, Kind::Activate);
  for (const char* bad : {"", "open", "open not a url", "push [1]", "push {", "opentolvan://x",
                          "open tolvan://x\r", "run rm -rf"})
    EXPECT_FALSE(KWAppHandoff::parseLine(bad)) << bad;
}

TEST_F(KWAppHandoffTest, OneListenerPerSocketOnlyForItsUserAndMessagesReachTheMainLoop) {
  std::vector<std::string> got;
  auto handoff = KWAppHandoff::listen(socket(), [&](const KWAppHandoff::Message& m) {
    got.push_back(m.kind == KWAppHandoff::Message::Kind::Push ? m.payload->dump() : m.url);
  });
  ASSERT_TRUE(handoff);
  struct stat info {};
  ASSERT_EQ(::stat(socket().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // A second app on the same data folder gets no socket of its own.
  EXPECT_FALSE(KWAppHandoff::listen(socket(), [](const KWAppHandoff::Message&) {}));

  EXPECT_TRUE(KWAppHandoff::sendToRunningApp(socket(), "open zub://deeplink?type=hls"));
  EXPECT_TRUE(KWAppHandoff::sendToRunningApp(socket(), "garbage"));
  EXPECT_TRUE(devserver::sendPushToApp(socket(), devserver::messagePushPayload("a\nb", "s/7")));
  ASSERT_TRUE(runUntil([&] { return got.size() == 2; }));
  EXPECT_EQ(got[0], "zub://deeplink?type=hls");
  EXPECT_EQ(nlohmann::json::parse(got[1])["data"], "s/7");

  // Once the app has ended nobody takes a message, and the next start listens again.
  handoff.reset();
  EXPECT_FALSE(KWAppHandoff::sendToRunningApp(socket(), "activate"));
  ASSERT_TRUE(KWAppHandoff::listen(socket(), [](const KWAppHandoff::Message&) {}));
}

// A second start without a URL raises the running app's window, and the
// app stays active (no trip through the background).
TEST_F(KWAppHandoffTest, ASecondStartWithoutALinkRaisesTheRunningWindow) {
  auto& app = platform::ui::Application::shared();
  std::vector<platform::ui::ApplicationState> raisedIn;
  auto handoff = KWAppHandoff::listen(
      socket(), KWAppHandoff::delegateHandler({}, [&] { raisedIn.push_back(app.applicationState()); }));
  ASSERT_TRUE(handoff);
  ASSERT_TRUE(KWAppHandoff::sendToRunningApp(socket(), "activate"));
  ASSERT_TRUE(runUntil([&] { return !raisedIn.empty(); }));
  EXPECT_EQ(raisedIn, (std::vector{platform::ui::ApplicationState::Active}));
  EXPECT_EQ(app.applicationState(), platform::ui::ApplicationState::Active);
}

// The desktop entry that makes the app its schemes' handler names every
// scheme the hub opens, and passes the link as the app's one argument.
TEST_F(KWAppHandoffTest, TheDesktopEntryHandlesEverySchemeTheAppOpens) {
  auto text = platform::readFile(platform::resourcePath("desktop/tolvan.desktop"), 64 * 1024);
  ASSERT_TRUE(text);
  const std::string entry = platform::toString(*text);
  for (const auto& scheme : KWClientStream::supportedSchemes())
    EXPECT_NE(entry.find("x-scheme-handler/" + scheme + ";"), std::string::npos) << scheme;
  EXPECT_NE(entry.find("\nExec=Tolvan %u\n"), std::string::npos);
}

}  // namespace
}  // namespace tolvan
