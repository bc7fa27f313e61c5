/*
 * Tests the cache first by itself, with invented keys and bytes, then through writeDemoVideo,
 * which encodes small videos and uses the cache folder it is given. Two helpers read and overwrite
 * files directly, so that a test can damage a stored file without the cache's own writer putting a
 * matching checksum on it.
 */
#include "devserver/DemoVideoCache.h"

#include <fstream>

#include <gtest/gtest.h>

#include "devserver/DemoPhotoLibrary.h"
#include "platform/testing/PlatformTest.h"

namespace devserver {
namespace {

using DemoVideoCacheTest = platform::testing::PlatformTest;

// A file that cannot be opened gives an empty string, so the size check in the second test also
// catches a missing video.
std::string videoCacheBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the next read.
void writeVideoCacheBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST_F(DemoVideoCacheTest, TheFileReadsBackOnlyWholeUnchangedAndUnderItsKey) {
  const auto file = tempDir() / "video.bin";
  // The length 4 keeps the leading zero bytes, at which a plain literal would end; "ftyp" must
  // start at offset 4 to pass as MP4.
  const std::string mp4 = std::string("\0\0\0\x14", 4) + "ftypisom and the rest of a video";
  writeDemoVideoCache(file, "key 1", mp4);
  EXPECT_EQ(readDemoVideoCache(file, "key 1"), mp4);
  EXPECT_FALSE(readDemoVideoCache(file, "key 2"));
  EXPECT_FALSE(readDemoVideoCache(tempDir() / "none.bin", "key 1"));
  const std::string whole = videoCacheBytes(file);
  // Each cut stops at a different check: below 18 bytes the magic fails, below 22 the key's
  // length, below 27 the key, below 59 the digest, below 68 the MP4 test, and from there to 94 the
  // checksum.
  for (std::size_t n = 0; n < whole.size(); ++n) {
    writeVideoCacheBytes(file, whole.substr(0, n));
    EXPECT_FALSE(readDemoVideoCache(file, "key 1")) << n << " bytes";
  }
  // Both keep the header whole, so only the checksum can tell them from the stored file.
  for (const std::string& spoilt : {whole + "x", whole.substr(0, whole.size() - 1) + "?"}) {
    writeVideoCacheBytes(file, spoilt);
    EXPECT_FALSE(readDemoVideoCache(file, "key 1"));
  }
  // Bytes that are no MP4 file are refused even when their checksum holds.
  writeDemoVideoCache(file, "key 1", "not a video at all");
  EXPECT_FALSE(readDemoVideoCache(file, "key 1"));
}

TEST_F(DemoVideoCacheTest, AVideoIsEncodedOnceAndADamagedCopyIsEncodedAgain) {
  const auto cache = tempDir() / "cache";
  DemoVideoOptions small;
  small.width = 64;
  small.height = 36;
  small.seconds = 1;
  DemoVideoOptions longer = small;
  longer.seconds = 2;
  const auto file = demoVideoCacheFile(cache, small);
  EXPECT_NE(file, demoVideoCacheFile(cache, longer));
  EXPECT_NE(demoVideoCacheKey(small), demoVideoCacheKey(longer));

  ASSERT_TRUE(writeDemoVideo(tempDir() / "first.mp4", small, cache));
  const std::string encoded = videoCacheBytes(tempDir() / "first.mp4");
  ASSERT_GT(encoded.size(), 100u);
  EXPECT_EQ(readDemoVideoCache(file, demoVideoCacheKey(small)), encoded);

  // What the cache holds is what a later call writes, without encoding: a
  // stand-in (the longer video) under this key comes out as it stands.
  ASSERT_TRUE(writeDemoVideo(tempDir() / "longer.mp4", longer, cache));
  const std::string standIn = videoCacheBytes(tempDir() / "longer.mp4");
  // Were the two equal, the comparison below would pass even if the video had been encoded again.
  ASSERT_NE(standIn, encoded);
  writeDemoVideoCache(file, demoVideoCacheKey(small), standIn);
  ASSERT_TRUE(writeDemoVideo(tempDir() / "second.mp4", small, cache));
  EXPECT_EQ(videoCacheBytes(tempDir() / "second.mp4"), standIn);

  // A damaged file (cut short, one byte changed) is encoded again and replaced.
  writeDemoVideoCache(file, demoVideoCacheKey(small), encoded);
  const std::string whole = videoCacheBytes(file);
  std::string changed = whole;
  // Flips one bit and keeps the size, so this copy cannot be caught by its length.
  changed[changed.size() / 2] ^= 0x20;
  for (const std::string& damaged : {whole.substr(0, whole.size() / 2), changed}) {
    writeVideoCacheBytes(file, damaged);
    ASSERT_TRUE(writeDemoVideo(tempDir() / "again.mp4", small, cache));
    const std::string again = videoCacheBytes(tempDir() / "again.mp4");
    EXPECT_EQ(again, encoded);
    EXPECT_EQ(readDemoVideoCache(file, demoVideoCacheKey(small)), again);
  }
}

}  // namespace
}  // namespace devserver
