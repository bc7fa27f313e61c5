/*
 * Checks the login token key on a real folder: its size, its file mode, and that repeated loads
 * agree.
 */
#include "devserver/LoginTokenKey.h"

#include <sys/stat.h>

#include <fstream>

#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"

namespace devserver {
namespace {

using LoginTokenKeyTest = platform::testing::PlatformTest;

mode_t modeOf(const std::filesystem::path& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  // The mask drops the file type bits, leaving the permissions to compare with 0600.
  return st.st_mode & 0777;
}

TEST_F(LoginTokenKeyTest, IsMadeOncePrivateAndReadBackUnchanged) {
  const auto dir = tempDir() / "state";
  const auto key = loadOrCreateLoginTokenKey(dir);
  ASSERT_EQ(key.size(), 32u);
  EXPECT_EQ(modeOf(dir / kLoginTokenKeyFile), 0600u);
  EXPECT_EQ(loadOrCreateLoginTokenKey(dir), key);
  // A key others could read is made private again.
  ::chmod((dir / kLoginTokenKeyFile).c_str(), 0644);
  EXPECT_EQ(loadOrCreateLoginTokenKey(dir), key);
  EXPECT_EQ(modeOf(dir / kLoginTokenKeyFile), 0600u);
}

TEST_F(LoginTokenKeyTest, AKeyFileOfTheWrongSizeIsReplaced) {
  const auto dir = tempDir() / "state";
  std::filesystem::create_directories(dir);
  // Five bytes are read and fail the size check; a hundred exceed the read limit and come back as
  // an error.
  for (const std::string& content : {std::string("short"), std::string(100, 'x')}) {
    std::ofstream(dir / kLoginTokenKeyFile, std::ios::trunc) << content;
    const auto key = loadOrCreateLoginTokenKey(dir);
    EXPECT_EQ(key.size(), 32u);
    // A second load shows that the replacement was stored, not only returned.
    EXPECT_EQ(loadOrCreateLoginTokenKey(dir), key);
  }
}

}  // namespace
}  // namespace devserver
