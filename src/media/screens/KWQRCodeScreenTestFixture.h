#pragma once
// Test-only: the QR code screens' fixture. The UI test's key window with
// immediate animations, and a test hub with the QR code manager and the
// screens' port (nothing answers until a test says how: a save without
// onSaveImageToPhotos never answers, a pick without onPickImages picks
// nothing).

#include <functional>
#include <memory>
#include <vector>

#include "hub/KWClientStream.h"
#include "hub/testing/KWTestHub.h"
#include "media/KWQRCodeManager.h"
#include "media/assets/KWCameraImageSelectOpts.h"
#include "media/model/KWImageOrAsset.h"
#include "media/screens/KWQRCodeScreenServices.h"
#include "ui/UITestFixture.h"

namespace tolvan::testing {

class KWTestQRCodeScreenServices : public KWQRCodeScreenServices {
 public:
  void saveImageToPhotos(std::shared_ptr<platform::ui::Image> image,
                         std::function<void(KWPhotoSaveResult)> done) override {
    if (onSaveImageToPhotos) onSaveImageToPhotos(std::move(image), std::move(done));
  }
  rx::Signal<std::vector<KWImageOrAsset>> pickImages(const KWCameraImageSelectOpts& opts) override {
    return onPickImages ? onPickImages(opts) : rx::Signal<std::vector<KWImageOrAsset>>::empty();
  }

  std::function<void(std::shared_ptr<platform::ui::Image>, std::function<void(KWPhotoSaveResult)>)>
      onSaveImageToPhotos;
  std::function<rx::Signal<std::vector<KWImageOrAsset>>(const KWCameraImageSelectOpts&)> onPickImages;
};

class KWQRCodeUITest : public UIWindowTest {
 protected:
  void SetUp() override {
    UIWindowTest::SetUp();
    hub_ = KWTestHub::create();
    manager_ = KWManager::make<KWQRCodeManager>(*hub_);
    KWTestHub::install<KWQRCodeManager>(*hub_, manager_);
    services_ = std::make_shared<KWTestQRCodeScreenServices>();
    hub_->ports().provide<KWQRCodeScreenServices>(services_);
  }
  void TearDown() override {
    hub_.reset();
    UIWindowTest::TearDown();
  }

  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWQRCodeManager> manager_;
  std::shared_ptr<KWTestQRCodeScreenServices> services_;
};

}  // namespace tolvan::testing
