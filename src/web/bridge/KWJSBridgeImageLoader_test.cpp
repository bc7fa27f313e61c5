/*
 * Runs the loader against a scripted fetch, so the pictures come from memory and not from a
 * network. The generated PNGs differ in width, which lets the result show which source each image
 * came from. The loading test spins the main loop until the callback has stored its result, while
 * the data URL test calls the static parser directly.
 */
#include "web/bridge/KWJSBridgeImageLoader.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/foundation/Encoding.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"

namespace tolvan {
namespace {

// A failed encoding gives empty bytes, which then show up as a missing picture in the count.
platform::Bytes pngOfSize(int width, int height) {
  platform::ui::Image image(width, height);
  auto png = platform::ui::encodePNG(image);
  return png ? platform::Bytes(png->begin(), png->end()) : platform::Bytes();
}

std::string dataURLOf(const platform::Bytes& bytes) {
  return "data:image/png;base64," +
         platform::base64Encode(std::span<const uint8_t>(bytes.data(), bytes.size()));
}

class KWJSBridgeImageLoaderTest : public platform::testing::PlatformTest {};

TEST_F(KWJSBridgeImageLoaderTest, PicturesLoadInThePagesOrderAndUnreadableOnesAreLeftOut) {
  // The three bad entries fail at different steps: the fetch itself, the decoder, and the size
  // check one byte over the limit.
  std::map<std::string, std::optional<platform::Bytes>> served = {
      {"https://cdn.test/two.png", pngOfSize(2, 2)},
      {"https://cdn.test/missing.png", std::nullopt},
      {"https://cdn.test/text.png", platform::toBytes("not a picture")},
      {"https://cdn.test/huge.png", platform::Bytes(KWJSBridgeImageLoader::kMaxPictureBytes + 1, 0)},
  };
  std::vector<std::string> fetched;
  KWJSBridgeImageLoader loader(
      [&](const std::string& url, std::function<void(std::optional<platform::Bytes>)> done) {
        fetched.push_back(url);
        auto body = served[url];
        // Posted rather than called in place, to keep the Fetch contract of answering on the main
        // loop.
        platform::dispatchMain([done, body] { done(body); });
      });
  // Seven sources, of which positions 0, 3 and 6 are readable; their widths 1, 2 and 3 prove the
  // order.
  const std::vector<std::string> sources = {
      dataURLOf(pngOfSize(1, 1)), "https://cdn.test/missing.png", "data:image/png;base64,@@@@",
      "https://cdn.test/two.png", "https://cdn.test/text.png",    "https://cdn.test/huge.png",
      dataURLOf(pngOfSize(3, 1)),
  };
  std::optional<KWJSBridgeImageLoader::Images> loaded;
  loader.load(sources, [&](KWJSBridgeImageLoader::Images images) { loaded = std::move(images); });
  // Asserted, not expected, because the lines below dereference the optional.
  ASSERT_TRUE(runUntil([&] { return loaded.has_value(); }));
  ASSERT_EQ(loaded->size(), 3u);
  EXPECT_EQ((*loaded)[0]->pixelWidth(), 1);
  EXPECT_EQ((*loaded)[1]->pixelWidth(), 2);
  EXPECT_EQ((*loaded)[2]->pixelWidth(), 3);
  // Only the four https sources reach the fetch; the three data URLs do not.
  EXPECT_EQ(fetched.size(), 4u);

  // The optional tells a callback that never ran from one that ran with an empty list.
  std::optional<KWJSBridgeImageLoader::Images> none;
  loader.load({}, [&](KWJSBridgeImageLoader::Images images) { none = std::move(images); });
  ASSERT_TRUE(runUntil([&] { return none.has_value(); }));
  EXPECT_TRUE(none->empty());
}

TEST(KWJSBridgeImageLoader, DataURLs) {
  EXPECT_EQ(KWJSBridgeImageLoader::dataURLBytes("data:,a%20b"), platform::toBytes("a b"));
  EXPECT_EQ(KWJSBridgeImageLoader::dataURLBytes("DATA:text/plain;BASE64,aGk="), platform::toBytes("hi"));
  EXPECT_FALSE(KWJSBridgeImageLoader::dataURLBytes("data:image/png;base64"));
  EXPECT_FALSE(KWJSBridgeImageLoader::dataURLBytes("https://cdn.test/a.png"));
  EXPECT_FALSE(KWJSBridgeImageLoader::dataURLBytes("data:,%zz"));
  // 8388608 / 3 + 2 is 2796204 groups of four characters, which decode to 8388612 bytes, 4 over
  // the limit. The text has 11184816 characters, below the early bound of 25165824, so it is the
  // check on the decoded size that refuses it.
  const std::string big =
      "data:;base64," + std::string((KWJSBridgeImageLoader::kMaxPictureBytes / 3 + 2) * 4, 'A');
  EXPECT_FALSE(KWJSBridgeImageLoader::dataURLBytes(big));
}

}  // namespace
}  // namespace tolvan
