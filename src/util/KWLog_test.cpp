/*
 * Tests a log line from its format string to the text a sink receives: the level, the class or
 * instance prefix, argument substitution, percent doubling and the removal of sensitive values. A
 * KWLogCapture in scope collects the lines written during a test, which then reads them back
 * through lines() or contains(). The percent cases call formatMessage and buildLine directly and
 * need no capture. The last test drives KWRemoteLog on its own.
 */
#include "util/KWLog.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/foundation/Error.h"
#include "util/KWRemoteLog.h"

namespace tolvan {
namespace {

TEST(KWLog, LineFormatsForInstanceAndClass) {
  KWLogCapture capture;
  int object = 0;
  // The int only lends its address, which an instance source prints in brackets after the class
  // name; a class source prints "Class[KWCache]" instead.
  KWLog::KWLogInfoSelf(KWLogSource::instance("KWCache", &object), "storeData:forKey:", 4,
                       "Writing to disk:%@", "/tmp/x");
  KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWCache"), "diskCachePathForDirectory:", 1, "code %d of %@", 7,
                       std::string("net"));
  auto lines = capture.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].level, 4);
  EXPECT_EQ(lines[0].text, "KWCache[" + logArgument(static_cast<const void*>(&object)) +
                               "][storeData:forKey:]: Writing to disk:/tmp/x");
  EXPECT_EQ(lines[1].text, "Class[KWCache][diskCachePathForDirectory:]: code 7 of net");
}

TEST(KWLog, PercentHandling) {
  struct Case {
    std::string format;
    std::vector<std::string> args;
    std::string message;  // as it appears in the line
  } cases[] = {
      {"%@", {"50%"}, "50%%"},            // a percent in an argument is doubled
      {"100%% done", {}, "100%% done"},   // "%%" formats to "%", then doubled
      {"%@ and %@", {"a"}, "a and %%@"},  // a missing argument leaves the placeholder
      {"rate %lld/%llu", {"3", "4"}, "rate 3/4"},
      {"odd % sign", {}, "odd %% sign"},
  };
  // Substitution comes before doubling. With "%@ and %@" and the single argument "a", the message
  // is first "a and %@", and the placeholder left over then shows up in the line as "%%@".
  for (const auto& c : cases) {
    EXPECT_EQ(KWLog::buildLine(KWLogSource::ofClass("C"), "op", KWLog::formatMessage(c.format, c.args)),
              "Class[C][op]: " + c.message)
        << c.format;
  }
}

TEST(KWLog, NullAndObjectMessages) {
  KWLogCapture capture;
  // An absent format writes no line, even though arguments follow it.
  KWLog::KWLogInfoSelf(KWLogSource::ofClass("C"), "op", 4, std::nullopt, 1, 2);
  EXPECT_TRUE(capture.lines().empty());
  KWLog::KWLogInfoSelfObject(KWLogSource::ofClass("C"), "op", 4, nlohmann::json{{"a", 1}});
  KWLog::KWLogInfoSelfObject(KWLogSource::ofClass("C"), "op", 4, nlohmann::json(42));
  // A null JSON value writes no line either, so three calls leave two lines.
  KWLog::KWLogInfoSelfObject(KWLogSource::ofClass("C"), "op", 4, nlohmann::json());
  auto lines = capture.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "Class[C][op]: {\"a\":1}");
  EXPECT_EQ(lines[1].text, "Class[C][op]: 42");
}

TEST(KWLog, SecretsNeverReachTheSinkAndNothingIsWrittenWithoutOne) {
  {
    // The inner block destroys the capture before hasSink() is asked below, so that check sees the
    // state without one.
    KWLogCapture capture;
    KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWLogin"), "login", 4, "GET %@",
                         "https://h/api?token=abc123&x=1");
    KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWLogin"), "login", 4, "body %@",
                         nlohmann::json{{"password", "hunter2"}});
    for (const auto& l : capture.lines()) {
      EXPECT_EQ(l.text.find("abc123"), std::string::npos) << l.text;
      EXPECT_EQ(l.text.find("hunter2"), std::string::npos) << l.text;
    }
    // The loop above would also pass with no lines at all. This shows that the URL line was
    // written and that its harmless parameter survived.
    EXPECT_TRUE(capture.contains("x=1"));
  }
  EXPECT_FALSE(KWLog::hasSink());  // as shipped: lines go nowhere
}

TEST(KWRemoteLog, BuildsMessagesAndSendsNothing) {
  KWRemoteLog log("DEVICE", [] { return uint64_t(42); });
  EXPECT_FALSE(log.isConnected());
  // The message is built and counted although the log is not connected, and building it does not
  // open a connection.
  log.log("[KWRCTWebView].providerDidEndNavigation: currentURL=%@", {"https://x"});
  EXPECT_EQ(log.messagesBuilt(), 1u);
  EXPECT_EQ(log.userID(), 42u);
  EXPECT_FALSE(log.isConnected());
}

}  // namespace
}  // namespace tolvan
