/*
 * Checks that the photograph cache returns exactly what was stored and that damaged or outdated
 * files are turned down. The first test calls the reader and writer directly with made-up
 * photographs. The folder tests go through DemoPhotos::load with real pictures and watch the cache
 * from outside, by altering sources or the cache file between loads.
 */
#include "devserver/DemoPhotoCache.h"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"

namespace devserver {
namespace {

using DemoPhotoCacheTest = platform::testing::PlatformTest;

std::string photoCacheBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates first, so a shorter text leaves no tail of the earlier file behind.
void writePhotoCacheBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Compares names, sizes and JPEG bytes of all three scales. The size check comes first, so b.at(i)
// stays within range.
bool sameSets(const std::vector<DemoPhotos::Set>& a, const DemoPhotos& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto& x = a[i];
    const auto& y = b.at(i);
    for (auto [p, q] : {std::pair(&x.picture, &y.picture), std::pair(&x.avatar, &y.avatar),
                        std::pair(&x.thumbnail, &y.thumbnail)})
      if (p->name != q->name || p->jpeg != q->jpeg || p->width != q->width || p->height != q->height)
        return false;
  }
  return true;
}

std::vector<DemoPhotos::Set> setsOf(const DemoPhotos& photos) {
  std::vector<DemoPhotos::Set> sets;
  for (std::size_t i = 0; i < photos.size(); ++i) sets.push_back(photos.at(i));
  return sets;
}

TEST_F(DemoPhotoCacheTest, TheFileReadsBackOnlyWholeAndUnderItsKey) {
  const auto file = tempDir() / "photos.bin";
  // The reader looks no further than the two opening bytes of a JPEG, so these with some text pass
  // for a picture. The name in the text makes the bytes of A and B differ.
  auto photo = [](const std::string& name, std::uint32_t side) {
    return DemoPhotos::Photo{name, std::string("\xff\xd8 jpeg of ") + name, side, side};
  };
  const std::vector<DemoPhotos::Set> sets = {{photo("A", 640), photo("A", 240), photo("A", 96)},
                                             {photo("B", 640), photo("B", 240), photo("B", 96)}};
  writeDemoPhotoCache(file, "key 1", sets);
  const auto back = readDemoPhotoCache(file, "key 1");
  // An ASSERT, since the lines below dereference the result.
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[1].avatar.jpeg, sets[1].avatar.jpeg);
  EXPECT_EQ((*back)[1].thumbnail.name, "B");
  EXPECT_EQ((*back)[0].picture.width, 640u);
  EXPECT_FALSE(readDemoPhotoCache(file, "key 2"));
  EXPECT_FALSE(readDemoPhotoCache(tempDir() / "none.bin", "key 1"));
  // Every shorter file, and one with more after its end, is refused.
  const std::string whole = photoCacheBytes(file);
  // Cuts the file at each length from 0 to one byte short, which covers an end inside the magic,
  // the key, a number and a JPEG.
  for (std::size_t n = 0; n < whole.size(); ++n) {
    writePhotoCacheBytes(file, whole.substr(0, n));
    EXPECT_FALSE(readDemoPhotoCache(file, "key 1")) << n << " bytes";
  }
  // All the sets parse here; it is the check for the end of the file that refuses the extra byte.
  writePhotoCacheBytes(file, whole + "x");
  EXPECT_FALSE(readDemoPhotoCache(file, "key 1"));
  // A photograph that is no JPEG, or of no size, is refused too.
  for (const auto& spoilt :
       {DemoPhotos::Photo{"A", "not a jpeg", 96, 96}, DemoPhotos::Photo{"A", "\xff\xd8..", 0, 96}}) {
    // The writer stores what it is given, so the spoilt photograph does reach the file. It stands
    // last in the set, so the reader must get past two good ones to find it.
    writeDemoPhotoCache(file, "key 1", {{photo("A", 640), photo("A", 240), spoilt}});
    EXPECT_FALSE(readDemoPhotoCache(file, "key 1"));
  }
}

// Two photographs of the packaged set in a folder of the test's own.
class DemoPhotoFolderTest : public DemoPhotoCacheTest {
 protected:
  void SetUp() override {
    DemoPhotoCacheTest::SetUp();
    source_ = tempDir() / "photos";
    std::filesystem::create_directories(source_);
    // Copies, because the tests overwrite the sources and must not touch the packaged ones.
    for (const char* name : {"Aqua.jpg", "LadyBird.jpg"})
      std::filesystem::copy_file(DemoPhotos::folder() / name, source_ / name);
  }
  std::filesystem::path source_;
};

TEST_F(DemoPhotoFolderTest, ALaterLoadTakesThePhotographsFromTheCacheFolder) {
  const auto cache = tempDir() / "cache";
  const auto made = DemoPhotos::load(source_, 12, cache);
  ASSERT_EQ(made->size(), 2u);
  ASSERT_TRUE(std::filesystem::exists(cache / kDemoPhotoCacheFile));
  // The sources spoilt behind the cache's back (same size and time): a load
  // that decoded them would find no photograph, the cached ones still serve.
  const auto aqua = source_ / "Aqua.jpg";
  // Taken before the overwrite, which would set a new time; size and time are part of the cache
  // key, so both must stay as they were for the next load to hit.
  const auto time = std::filesystem::last_write_time(aqua);
  writePhotoCacheBytes(aqua, std::string(std::filesystem::file_size(aqua), 'x'));
  std::filesystem::last_write_time(aqua, time);
  const auto fromCache = DemoPhotos::load(source_, 12, cache);
  EXPECT_TRUE(sameSets(setsOf(*made), *fromCache));
  // A source that changes (another time) is made again, without the spoilt one.
  std::filesystem::last_write_time(aqua, time + std::chrono::seconds(5));
  // The new time changes the key, so the sources are decoded again. Aqua.jpg now holds nothing but
  // x's and drops out, which leaves LadyBird as the one set.
  const auto remade = DemoPhotos::load(source_, 12, cache);
  ASSERT_EQ(remade->size(), 1u);
  EXPECT_EQ(remade->at(0).picture.name, "LadyBird");
}

TEST_F(DemoPhotoFolderTest, ASpoiltCacheFileIsMadeAgain) {
  const auto cache = tempDir() / "cache";
  const auto made = DemoPhotos::load(source_, 12, cache);
  const auto file = cache / kDemoPhotoCacheFile;
  const std::string whole = photoCacheBytes(file);
  // An empty file, one cut in half, and one of full length whose first magic byte is wrong.
  for (const std::string& spoilt :
       {std::string(), whole.substr(0, whole.size() / 2), "x" + whole.substr(1)}) {
    writePhotoCacheBytes(file, spoilt);
    EXPECT_TRUE(sameSets(setsOf(*made), *DemoPhotos::load(source_, 12, cache)));
    // The load must also repair the file, and byte for byte: making the same photographs again
    // gives the same bytes.
    EXPECT_EQ(photoCacheBytes(file), whole);
  }
}

}  // namespace
}  // namespace devserver
