/*
 * Checks on files in the test's temporary folder that writes replace a file whole, that failures
 * come back as error values, and that a corrupt file is set aside under a fresh name. The tests
 * write through writeFileAtomically, read back through text() and use leftovers() to see whether a
 * temporary file stayed behind. The crash test kills a forked child just before the rename, so the
 * state it then inspects is what an interrupted write leaves on disk.
 */
#include "platform/foundation/AtomicFile.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"

namespace platform {
namespace {

class AtomicFileTest : public testing::PlatformTest {
 protected:
  std::string text(const std::filesystem::path& p) {
    auto bytes = readFile(p);
    EXPECT_TRUE(bytes.ok());
    // A failed read is recorded as a test failure and then yields an empty string, so the calling
    // test runs on to its next check.
    return bytes ? std::string(bytes->begin(), bytes->end()) : "";
  }
  std::vector<std::filesystem::path> leftovers() {
    std::vector<std::filesystem::path> out;
    for (auto& e : std::filesystem::directory_iterator(tempDir())) {
      // Temporary files are recognised by ".tmp-" in their names. If the writer's naming changes,
      // this must change with it, or the check for no leftovers would pass whatever was left.
      if (e.path().filename().string().find(".tmp-") != std::string::npos) out.push_back(e.path());
    }
    return out;
  }
};

TEST_F(AtomicFileTest, WritesReplacesAndSetsMode) {
  const auto file = tempDir() / "a.txt";
  ASSERT_TRUE(writeFileAtomically(file, "first", 0600).ok());
  // A longer text and other mode bits than the first write had, so that both are shown to come
  // from the replacement.
  ASSERT_TRUE(writeFileAtomically(file, "second and longer", 0640).ok());
  EXPECT_EQ(text(file), "second and longer");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_TRUE(leftovers().empty());
  ASSERT_TRUE(writeFileAtomically(file, "").ok());
  EXPECT_EQ(text(file), "");
}

TEST_F(AtomicFileTest, ReadAndWriteErrorsAreValues) {
  auto missing = readFile(tempDir() / "missing");
  ASSERT_FALSE(missing.ok());
  EXPECT_TRUE(isNoSuchFileError(missing.error()));
  EXPECT_EQ(missing.error().userInfo().at(kFilePathErrorKey), (tempDir() / "missing").string());

  const auto big = tempDir() / "big";
  ASSERT_TRUE(writeFileAtomically(big, std::string(100, 'x')).ok());
  auto tooLarge = readFile(big, 99);
  ASSERT_FALSE(tooLarge.ok());
  EXPECT_TRUE(tooLarge.error().is(kCocoaErrorDomain, kFileReadTooLargeError));
  // The limit is inclusive: the 100 bytes fail under a limit of 99 and pass under 100.
  EXPECT_TRUE(readFile(big, 100).ok());

  EXPECT_FALSE(readFile(tempDir()).ok());  // a folder is not a file
  const auto fifo = tempDir() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(readFile(fifo).ok());  // nor a pipe, and reading it does not hang
  auto noFolder = writeFileAtomically(tempDir() / "no" / "such" / "folder.txt", "x");
  ASSERT_FALSE(noFolder.ok());
  EXPECT_EQ(noFolder.error().domain(), kCocoaErrorDomain);
}

// A process killed between writing the new content and the rename leaves the
// old file in place, whole and readable; only a stray temporary file remains.
TEST_F(AtomicFileTest, WriteKilledBeforeRenameKeepsPreviousFile) {
  const auto file = tempDir() / "settings.json";
  ASSERT_TRUE(writeFileAtomically(file, "{\"version\":1}").ok());

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The hook is set in the child's own copy of memory, so the parent's later write runs without
    // it.
    detail::setBeforeAtomicRenameHook([](const std::filesystem::path&) { ::raise(SIGKILL); });
    (void)writeFileAtomically(file, "{\"version\":2, \"much\": \"more content\"}");
    ::_exit(0);  // not reached
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Had the hook not fired, the child would have left through _exit(0) and this check would fail.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);

  EXPECT_EQ(text(file), "{\"version\":1}");
  const auto stray = leftovers();
  ASSERT_EQ(stray.size(), 1u);
  EXPECT_EQ(text(stray[0]),
            "{\"version\":2, \"much\": \"more content\"}");  // the new bytes never reached the file

  // The next write goes through as usual.
  ASSERT_TRUE(writeFileAtomically(file, "{\"version\":3}").ok());
  EXPECT_EQ(text(file), "{\"version\":3}");
}

TEST_F(AtomicFileTest, CorruptFileIsMovedAsideWithoutOverwritingEarlierCopies) {
  const auto file = tempDir() / "store.json";
  ASSERT_TRUE(writeFileAtomically(file, "one").ok());
  auto first = moveAsideCorruptFile(file);
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(first->filename(), "store.json.corrupt");
  ASSERT_TRUE(writeFileAtomically(file, "two").ok());
  auto second = moveAsideCorruptFile(file);
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(second->filename(), "store.json.corrupt.1");
  EXPECT_EQ(text(*first), "one");
  EXPECT_EQ(text(*second), "two");
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace platform
