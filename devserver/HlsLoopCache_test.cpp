/*
 * Checks the loop file at two levels. The first test writes a tiny hand-made loop and then asks
 * for it wrongly, cuts it short, flips bits in it and stores impossible numbers under a valid
 * checksum. The second goes through HlsStreams::loadLoop with a real encode, and uses the file's
 * inode and bytes to tell a reused file from a rewritten one.
 */
#include "devserver/HlsLoopCache.h"

#include <sys/stat.h>

#include <fstream>

#include <gtest/gtest.h>

#include "devserver/HlsStreams.h"
#include "platform/testing/PlatformTest.h"

namespace devserver {
namespace {

using HlsLoopCacheTest = platform::testing::PlatformTest;

std::string hlsLoopFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeHlsLoopFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A file replaced by renaming a new one over it gets another inode, so an unchanged number shows
// that no new file took its place. 0 stands for a failed stat.
ino_t hlsLoopFileInode(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(HlsLoopCacheTest, TheFileReadsBackOnlyWholeUnchangedAndAsALoop) {
  const auto file = tempDir() / "loop.bin";
  HlsLoopData loop;
  loop.codecId = 27;
  loop.pixelFormat = 0;
  loop.width = 640;
  loop.height = 360;
  loop.profile = -99;
  loop.level = 30;
  loop.extradata = "extra";
  // Two segments of two and one packets, with frame numbers that go on across segments, fit a loop
  // of 2 × 2 frames.
  loop.segments = {{{"key picture", 0, true}, {"next", 1, false}}, {{"second key", 2, true}}};
  writeHlsLoopCache(file, "key 1", loop);
  EXPECT_EQ(readHlsLoopCache(file, "key 1", 2, 2), loop);
  EXPECT_FALSE(readHlsLoopCache(file, "key 2", 2, 2));
  EXPECT_FALSE(readHlsLoopCache(tempDir() / "none.bin", "key 1", 2, 2));
  // Not the loop asked for: another count of segments, more packets to a
  // segment than it has pictures.
  EXPECT_FALSE(readHlsLoopCache(file, "key 1", 3, 2));
  // The first segment holds two packets, over the limit of one.
  EXPECT_FALSE(readHlsLoopCache(file, "key 1", 2, 1));
  const std::string whole = hlsLoopFileBytes(file);
  // Tries each proper prefix, from the empty file to one byte short.
  for (std::size_t n = 0; n < whole.size(); ++n) {
    writeHlsLoopFileBytes(file, whole.substr(0, n));
    EXPECT_FALSE(readHlsLoopCache(file, "key 1", 2, 2)) << n << " bytes";
  }
  // Both bytes lie in the part the digest covers: the file is 159 bytes long and its body starts
  // at byte 57, so bytes 79 and 158 change.
  for (std::size_t at : {whole.size() / 2, whole.size() - 1}) {
    std::string changed = whole;
    changed[at] ^= 0x01;
    writeHlsLoopFileBytes(file, changed);
    EXPECT_FALSE(readHlsLoopCache(file, "key 1", 2, 2)) << "byte " << at << " changed";
  }
  // Numbers no loop has are refused even when the checksum holds.
  for (auto spoil :
       {+[](HlsLoopData& l) { l.width = 0; }, +[](HlsLoopData& l) { l.segments[1][0].index = 4; },
        +[](HlsLoopData& l) { l.segments[0][1].data.clear(); },
        +[](HlsLoopData& l) { l.segments[1].clear(); }}) {
    // Storing the spoilt loop through the writer gives it a matching digest, so only the checks on
    // the numbers can refuse it. Index 4 is the first one past 2 × 2 frames.
    HlsLoopData spoilt = loop;
    spoil(spoilt);
    writeHlsLoopCache(file, "key 1", spoilt);
    EXPECT_FALSE(readHlsLoopCache(file, "key 1", 2, 2));
  }
}

TEST_F(HlsLoopCacheTest, ALoopIsEncodedOnceAndADamagedCopyIsEncodedAgain) {
  const auto cache = tempDir() / "cache";
  const auto file = cache / "hls-loop-360.bin";
  const auto encoded = HlsStreams::loadLoop(cache, 360);
  ASSERT_TRUE(encoded);
  EXPECT_EQ(encoded->width, 640);
  ASSERT_EQ(encoded->segments.size(), static_cast<size_t>(HlsStreams::kLoopSegments));
  EXPECT_TRUE(encoded->segments[0].front().key);
  const ino_t kept = hlsLoopFileInode(file);
  ASSERT_NE(kept, 0u);
  // Read back, not made again: the same packets from the same file.
  EXPECT_EQ(HlsStreams::loadLoop(cache, 360), encoded);
  EXPECT_EQ(hlsLoopFileInode(file), kept);
  // A damaged file is encoded again and replaced by a whole one.
  std::string changed = hlsLoopFileBytes(file);
  changed[changed.size() / 2] ^= 0x01;
  writeHlsLoopFileBytes(file, changed);
  EXPECT_EQ(HlsStreams::loadLoop(cache, 360), encoded);
  // The damaged bytes are gone, so the load above wrote the file anew and did not just return a
  // fresh encode.
  EXPECT_NE(hlsLoopFileBytes(file), changed);
  EXPECT_EQ(HlsStreams::loadLoop(cache, 360), encoded);
  // 480 is not among the heights widthForHeight knows.
  EXPECT_FALSE(HlsStreams::loadLoop(cache, 480));
}

}  // namespace
}  // namespace devserver
