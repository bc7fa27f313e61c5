// The app's QR code: drawn on the QR work queue, delivered on the main loop
// and kept; it reads back (with a QR reader) as the store-page link of the
// deployment, logo and all.
#define ZX_USE_UTF8 1
#include "media/KWQRCodeManager.h"

#include <gtest/gtest.h>

#include <ZXing/ReadBarcode.h>

#include <nlohmann/json.hpp>

#include "app/core/testing/KWTestHub.h"
#include "platform/foundation/Configuration.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Image.h"
#include "rx/SignalTesting.h"

namespace tolvan {
namespace {

// What a camera would read of the picture.
std::string readQRCode(const platform::ui::Image& image) {
  std::vector<uint8_t> lum(size_t(image.pixelWidth()) * image.pixelHeight());
  for (int y = 0; y < image.pixelHeight(); ++y)
    for (int x = 0; x < image.pixelWidth(); ++x) {
      const auto p = image.pixelAt(x, y);
      lum[size_t(y) * image.pixelWidth() + x] = uint8_t((p.r * 30 + p.g * 59 + p.b * 11) / 100);
    }
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  auto result = ZXing::ReadBarcode(
      {lum.data(), image.pixelWidth(), image.pixelHeight(), ZXing::ImageFormat::Lum}, hints);
  return result.isValid() ? result.text() : std::string();
}

class KWQRCodeManagerTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    previous_ = platform::Configuration::current();
    auto config = std::make_shared<platform::Configuration>(*previous_);
    config->merge({{"app", {{"storePageURL", "https://apps.tolvan.test/app/tolvan?ref=qr"}}}});
    platform::Configuration::setCurrent(config);
    hub_ = KWTestHub::create();
    qr_ = KWManager::make<KWQRCodeManager>(*hub_);
  }
  void TearDown() override {
    qr_.reset();
    hub_.reset();
    platform::Configuration::setCurrent(previous_);
    PlatformTest::TearDown();
  }
  std::shared_ptr<const platform::Configuration> previous_;
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWQRCodeManager> qr_;
};

TEST_F(KWQRCodeManagerTest, TheAppsCodeReadsAsTheStorePageLinkAndIsKept) {
  auto first = rx::testing::wait(qr_->appQRcode());
  ASSERT_EQ(first.values.size(), 1u);
  ASSERT_TRUE(first.completed);
  const auto& image = first.values[0];
  ASSERT_TRUE(image);
  EXPECT_EQ(image->size(), (platform::ui::Size{480, 480}));
  EXPECT_EQ(readQRCode(*image), "https://apps.tolvan.test/app/tolvan?ref=qr");
  // Kept: the next request answers at once with the same picture.
  rx::testing::Recorder<std::shared_ptr<platform::ui::Image>> again(qr_->appQRcode());
  EXPECT_EQ(again->values, std::vector<std::shared_ptr<platform::ui::Image>>{image});
}

TEST_F(KWQRCodeManagerTest, WithoutALinkTheSignalFailsWithoutAPicture) {
  auto config = std::make_shared<platform::Configuration>(*platform::Configuration::current());
  config->merge({{"app", {{"storePageURL", ""}}}});
  platform::Configuration::setCurrent(config);
  auto r = rx::testing::wait(qr_->appQRcode());
  EXPECT_TRUE(r.values.empty());
  EXPECT_TRUE(r.error);
}

}  // namespace
}  // namespace tolvan
