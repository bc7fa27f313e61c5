#include "platform/foundation/PrivacyAccess.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/testing/PlatformTest.h"

namespace platform {
namespace {

using S = PrivacyAccessState;

class PrivacyAccessTest : public testing::PlatformTest {
 protected:
  // The app started again on the same data folder: the answers are read
  // from its file, not from what this run held.
  void restart() {
    const auto root = appPaths().root;
    setDataRoot(tempDir() / "elsewhere");
    (void)PrivacyAccess::shared().state(PrivacyResource::Photos);
    setDataRoot(root);
  }
};

TEST_F(PrivacyAccessTest, AnAnswerIsGivenOnceAndHoldsForLaterStarts) {
  auto& access = PrivacyAccess::shared();
  // A fresh data folder: nothing asked yet.
  EXPECT_EQ(access.state(PrivacyResource::Photos), S::NotDetermined);
  EXPECT_EQ(access.state(PrivacyResource::Camera), S::NotDetermined);
  // Nobody answered: still nothing decided.
  EXPECT_EQ(access.settle(PrivacyResource::Photos, S::NotDetermined), S::NotDetermined);
  EXPECT_EQ(access.settle(PrivacyResource::Photos, S::Authorized), S::Authorized);
  // A second prompt's late answer changes nothing.
  EXPECT_EQ(access.settle(PrivacyResource::Photos, S::Denied), S::Authorized);
  EXPECT_EQ(access.settle(PrivacyResource::Camera, S::Denied), S::Denied);
  restart();
  EXPECT_EQ(access.state(PrivacyResource::Photos), S::Authorized);
  EXPECT_EQ(access.state(PrivacyResource::Camera), S::Denied);
  // The file is the person's alone.
  struct stat info {};
  ASSERT_EQ(::stat(PrivacyAccess::fileOf(appPaths().root).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // The settings' switch changes an answer; back to not determined asks again.
  access.setState(PrivacyResource::Camera, S::Authorized);
  access.setState(PrivacyResource::Photos, S::NotDetermined);
  restart();
  EXPECT_EQ(access.state(PrivacyResource::Camera), S::Authorized);
  EXPECT_EQ(access.state(PrivacyResource::Photos), S::NotDetermined);
}

TEST_F(PrivacyAccessTest, AFileThatSaysNothingUsableCountsAsNotAsked) {
  auto& access = PrivacyAccess::shared();
  const auto file = PrivacyAccess::fileOf(appPaths().root);
  std::filesystem::create_directories(file.parent_path());
  for (const char* text : {"not json", "[1,2]", R"({"photos": 3, "camera": "granted"})",
                           R"({"photos": {"authorized": true}})"}) {
    ASSERT_TRUE(writeFileAtomically(file, std::string_view(text)).ok());
    restart();
    EXPECT_EQ(access.state(PrivacyResource::Photos), S::NotDetermined) << text;
    EXPECT_EQ(access.state(PrivacyResource::Camera), S::NotDetermined) << text;
  }
  // One good entry beside a bad one is kept.
  ASSERT_TRUE(writeFileAtomically(file, std::string_view(R"({"photos": "denied", "camera": 7})")).ok());
  restart();
  EXPECT_EQ(access.state(PrivacyResource::Photos), S::Denied);
  EXPECT_EQ(access.state(PrivacyResource::Camera), S::NotDetermined);
}

}  // namespace
}  // namespace platform
