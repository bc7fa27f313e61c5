#pragma once
// A window with the media flows' routes over a photo library of three red
// pictures the person has let the app read, and an input driver: the media
// flows' own tests and the hub tests of the flows other features build on
// them (the forum's picker) start from the same place.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "hub/KWManager.h"
#include "hub/testing/KWTestHub.h"
#include "media/KWImageManager.h"
#include "media/assets/KWAssetsManagerV2.h"
#include "media/editor/KWImageEditViewController.h"
#include "media/module/KWMediaFlows.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/media/CaptureDevice.h"
#include "platform/photos/PhotoLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/InputDriver.h"
#include "shell/KWUIStack.h"
#include "shell/UIManagerTestFixture.h"
#include "util/KWErrorUtility.h"

namespace tolvan::testing {

class KWMediaFlowsFixture : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    auto& lib = platform::photos::PhotoLibrary::shared();
    lib.setAuthorizationStatus(platform::photos::PhotoAuthorizationStatus::Authorized);
    std::filesystem::create_directories(lib.folder());
    const auto png =
        platform::ui::encodePNG(*platform::ui::Image::solid(platform::ui::Color::red(), {30, 20}));
    const auto now = std::chrono::file_clock::from_sys(clock().now());
    for (int i = 0; i < 3; ++i) {
      const auto path = lib.folder() / ("p" + std::to_string(i) + ".png");
      (void)platform::writeFileAtomically(path, *png);
      std::filesystem::last_write_time(path, now - std::chrono::minutes(i));
    }
    lib.libraryDidChange();
    assets = KWManager::make<KWAssetsManagerV2>(*hub);
    KWTestHub::install<KWAssetsManagerV2>(*hub, assets);
    KWTestHub::install<KWImageManager>(*hub, KWManager::make<KWImageManager>(*hub));
    kwAddMediaFlowRoutes(ui->routes(), hub);
    addRoutes();
    resetIn(KWSessionTypeNone);
    driver = std::make_unique<platform::ui::InputDriver>(window);
  }
  void TearDown() override {
    platform::media::CaptureDevice::shared().setFrameSource(nullptr);
    driver.reset();
    KWTestHub::install<KWAssetsManagerV2>(*hub, std::shared_ptr<KWAssetsManagerV2>());
    KWTestHub::install<KWImageManager>(*hub, std::shared_ptr<KWImageManager>());
    assets.reset();
    platform::photos::PhotoLibrary::shared().setAuthorizationStatus(
        platform::photos::PhotoAuthorizationStatus::NotDetermined);
    UIManagerTest::TearDown();
  }
  // The routes a test adds beside the media flows', before the session starts.
  virtual void addRoutes() {}

  KWImageEditViewController* cropScreen() {
    return dynamic_cast<KWImageEditViewController*>(ui->uiStack()->frontMostPresentedViewController());
  }
  bool isCancel(const std::optional<platform::Error>& e) {
    return e &&
           e->is(KWErrorUtility::userCancelledError().domain(), KWErrorUtility::userCancelledError().code());
  }

  std::shared_ptr<KWAssetsManagerV2> assets;
  std::unique_ptr<platform::ui::InputDriver> driver;
};

}  // namespace tolvan::testing
