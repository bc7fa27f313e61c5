// What a person reads of an error follows the app's language where the
// system would say it: loading failures and errors without words of their own.
#include "platform/foundation/Error.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/foundation/PhraseLookup.h"

namespace platform {
namespace {

class ErrorDescriptionTest : public ::testing::Test {
 protected:
  void TearDown() override { setPhraseLookup(nullptr); }
  // The app's table as a test stands it in: every key has a phrase but one.
  static void installPhrases() {
    setPhraseLookup([](std::string_view key) {
      return key == "ky_url_error_cannot_connect" ? std::string(key) : "<" + std::string(key) + ">";
    });
  }
};

TEST_F(ErrorDescriptionTest, LoadingFailuresAndBareErrorsSpeakTheAppsLanguage) {
  const Error timedOut = Error::timedOut();
  const Error described = Error::described("com.example", 3, "Invalid stream type");
  const Error bare("com.quorvalen.server", 7);
  const Error cannotConnect = Error::described(kURLErrorDomain, kURLErrorCannotConnectToHost, "No server.");
  const Error otherURL = Error::described(kURLErrorDomain, -1100, "The file could not be read.");

  // Before the app installs its phrases: the system's English.
  EXPECT_EQ(timedOut.localizedDescription(), "The request timed out.");
  EXPECT_EQ(bare.localizedDescription(),
            "The operation couldn't be completed. (com.quorvalen.server error 7.)");

  installPhrases();
  const struct {
    const Error& error;
    const char* expected;
  } cases[] = {
      {timedOut, "<ky_url_error_timed_out>"},
      {Error(kURLErrorDomain, kURLErrorNotConnectedToInternet), "<ky_url_error_not_connected>"},
      // A phrase missing from the app's table leaves the error's own words.
      {cannotConnect, "No server."},
      // Failures without a phrase and descriptions of the app's own keep their words.
      {otherURL, "The file could not be read."},
      {described, "Invalid stream type"},
      {bare, "<ky_error_operation_not_completed> (com.quorvalen.server error 7.)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.error.localizedDescription(), c.expected) << c.error.describe();
  // Logs keep the error's own words, whatever the language.
  EXPECT_EQ(timedOut.describe(), "NSURLErrorDomain -1001 (The request timed out.)");
}

}  // namespace
}  // namespace platform
