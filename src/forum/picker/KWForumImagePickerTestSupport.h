/*
 * Builds a complete picker environment around process-wide services and takes it down again after
 * each test. SetUp prepares the photo library, the albums manager, the service hooks and a window
 * with an empty root. A test then adds pictures, calls open() to present the picker over that
 * root, and works the grid through the input driver. What the picker emits is collected in
 * `results`, which the file helpers turn into paths that can be compared.
 */
#pragma once
// Test-only fixture of the picker's screens: the UI fixture with a window on
// the 375 × 667 phone, animations that finish at once, a photo library in
// the test's data root (granted unless a test says otherwise), the albums
// manager over a test hub, and services whose camera a test answers.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "forum/picker/KWForumImagePickerController.h"
#include "forum/picker/KWImagePickerServices.h"
#include "hub/testing/KWTestHub.h"
#include "media/assets/KWAssetsManagerV2.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/photos/PhotoLibrary.h"
#include "platform/ui/Animation.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Window.h"
#include "rx/Subject.h"
#include "ui/UITestFixture.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/screens/KWViewController.h"

namespace tolvan::testing {

class KWPickerScreenTest : public UITest {
 protected:
  using Items = std::vector<KWImageOrAsset>;

  // The library is prepared before the assets manager is made, and the window before the driver
  // that works on it. Access starts undecided with a granting answer to the prompt, so a test that
  // wants a refusal must change this before open().
  void SetUp() override {
    UITest::SetUp();
    platform::ui::Animation::setFinishImmediately(true);
    auto& lib = platform::photos::PhotoLibrary::shared();
    lib.setAuthorizationStatus(platform::photos::PhotoAuthorizationStatus::NotDetermined);
    lib.setPromptAnswer(platform::photos::PhotoAuthorizationStatus::Authorized);
    std::filesystem::create_directories(lib.folder());
    lib.libraryDidChange();
    hub = KWTestHub::create();
    assets = KWManager::make<KWAssetsManagerV2>(*hub);
    auto s = std::make_shared<KWImagePickerServices>();
    // The hook holds the manager weakly, so a screen that still keeps the services cannot keep the
    // manager alive past TearDown. After that the hook returns null.
    std::weak_ptr<KWAssetsManagerV2> weakAssets = assets;
    s->assetsManager = [weakAssets] { return weakAssets.lock(); };
    s->presentCameraAndTakeImage = [this] {
      // Counts requests at the call, whether or not the returned signal is ever subscribed to.
      ++cameraCalls;
      // The subject stays open for the whole test, and take(1) ends each request after one array,
      // so a later shot does not reach an earlier request.
      return camera.signal().take(1);
    };
    // "Add more" and the editor answer nothing unless a test says how.
    s->presentImageSelect = [](const KWCameraImageSelectOpts&) {
      return rx::Signal<std::vector<KWImageOrAsset>>::never();
    };
    s->navigateToImageEditor = [](std::shared_ptr<platform::ui::Image>) {
      return rx::Signal<std::shared_ptr<platform::ui::Image>>::never();
    };
    services = s;
    window = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    root = KWViewController::make<KWViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    driver = std::make_unique<platform::ui::InputDriver>(window);
    settle();
  }
  // Lets go of the screens first, then the window, the manager and the hub they work on. The photo
  // library and the animation switch are shared by the process, so they are put back for the next
  // test. Work still queued runs before the base fixture closes.
  void TearDown() override {
    results.clear();
    picker.reset();
    nav.reset();
    driver.reset();
    root.reset();
    window.reset();
    assets.reset();
    hub.reset();
    auto& lib = platform::photos::PhotoLibrary::shared();
    lib.setAuthorizationStatus(platform::photos::PhotoAuthorizationStatus::NotDetermined);
    lib.setPromptAnswer(platform::photos::PhotoAuthorizationStatus::Authorized);
    platform::ui::Animation::setFinishImmediately(false);
    runUntilIdle();
    UITest::TearDown();
  }
  // Moves the test clock by 5 x 100 ms, half a second in all. Tasks and layout take turns because
  // a layout can queue work whose result needs another layout.
  void settle() {
    for (int i = 0; i < 5; ++i) {
      advance(std::chrono::milliseconds(100));
      runUntilIdle();
      if (window) window->layoutIfNeeded();
    }
  }
  // `count` pictures (w x h) in `album` ("" for the top), p000 newest.
  void pictures(int count, const std::string& album = "", int w = 30, int h = 20,
                const std::string& prefix = "p") {
    auto& lib = platform::photos::PhotoLibrary::shared();
    const auto dir = album.empty() ? lib.folder() : lib.folder() / album;
    std::filesystem::create_directories(dir);
    // The red part depends on `count`: two pictures give 0.2 + 0.1 * 2 = 0.4. Pictures made in one
    // call are identical apart from name and time.
    const auto png = platform::ui::encodePNG(*platform::ui::Image::solid(
        platform::ui::Color::rgba(0.2 + 0.1 * (count % 5), 0.5, 0.7), {double(w), double(h)}));
    const auto now = std::chrono::file_clock::from_sys(clock().now());
    for (int i = 0; i < count; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, "%s%03d.png", prefix.c_str(), i);
      (void)platform::writeFileAtomically(dir / name, *png);
      // Sets the times explicitly, since files written in quick succession would not give a
      // dependable order. With the clock standing still, pictures(2) and then pictures(1, "Trips")
      // gives ages of 0, 1 and 2 seconds.
      std::filesystem::last_write_time(dir / name, now - std::chrono::seconds(i + stamp_));
    }
    stamp_ += count;
    // One notice after all files are written, so a reload does not see half a batch.
    lib.libraryDidChange();
  }
  void open(KWCameraImageSelectOpts opts) {
    picker = KWViewController::make<KWForumImagePickerController>(opts, services);
    nav = KWNavigationViewController::create(picker);
    // Subscribes before the picker is presented, so that no result or completion can be missed.
    pickerRun = picker->didSelectAssets().subscribe([this](const Items& v) { results.push_back(v); }, {},
                                                    [this] { completed = true; });
    root->presentViewController(nav, false);
    settle();
    // Without access there are no items to wait for, so the condition holds at once.
    runUntil([&] { return picker->hasPermission() ? itemCount() > 0 : true; });
    settle();
  }
  // Returns 0 until the picker, its grid and the grid's data source exist, so it can be polled
  // while the screen is still loading.
  int64_t itemCount() const {
    auto grid = picker ? picker->collectionView() : nullptr;
    return grid && grid->dataSource() ? grid->numberOfItems(0) : 0;
  }
  // The grid's cell at `item` (0 the camera while there is one), scrolled into view.
  platform::ui::CollectionViewCell* cellAt(int64_t item) {
    auto grid = picker->collectionView();
    grid->scrollToItem(platform::ui::IndexPath::forItem(item, 0),
                       platform::ui::CollectionViewScrollPosition::Top, false);
    // The layout after scrolling lets the grid make the cell before it is looked up. The result
    // may still be null.
    window->layoutIfNeeded();
    return grid->cellForItem(platform::ui::IndexPath::forItem(item, 0));
  }
  // False means either no cell at that item or a tap that did not land. After a tap the screen is
  // settled, so the caller can check at once.
  bool tapItem(int64_t item) {
    auto cell = cellAt(item);
    if (!cell) return false;
    const bool tapped = driver->tap(*cell);
    settle();
    return tapped;
  }
  // The library files (paths inside its folder) the assets of result i are.
  std::vector<std::string> resultIDs(size_t i) const {
    std::vector<std::string> out;
    // at() throws when there is no result i, so a missing result fails the test instead of reading
    // past the end.
    for (const auto& r : results.at(i))
      out.push_back(r.assetIdentifier() ? fileOf(*r.assetIdentifier()) : "<image>");
    return out;
  }
  static std::string fileOf(const std::string& identifier) {
    auto& lib = platform::photos::PhotoLibrary::shared();
    auto asset = lib.asset(identifier);
    if (!asset) return "<gone>";
    // lexically_relative compares text only, so the folder is resolved with canonical() first. A
    // picture in an album comes out as "Trips/p000.png", with forward slashes on every platform.
    return asset->path.lexically_relative(std::filesystem::canonical(lib.folder())).generic_string();
  }
  static std::vector<std::string> filesOf(const std::vector<std::string>& identifiers) {
    std::vector<std::string> out;
    for (const auto& id : identifiers) out.push_back(fileOf(id));
    return out;
  }

  std::shared_ptr<KWClientStream> hub;
  std::shared_ptr<KWAssetsManagerV2> assets;
  std::shared_ptr<const KWImagePickerServices> services;
  rx::Subject<std::vector<std::shared_ptr<platform::ui::Image>>> camera;
  int cameraCalls = 0;
  std::shared_ptr<platform::ui::Window> window;
  std::shared_ptr<KWViewController> root;
  std::unique_ptr<platform::ui::InputDriver> driver;
  std::shared_ptr<KWForumImagePickerController> picker;
  std::shared_ptr<platform::ui::NavigationController> nav;
  rx::Subscription pickerRun;
  std::vector<Items> results;
  bool completed = false;

 private:
  // The number of pictures made so far, which is also the age in seconds of the next one.
  int stamp_ = 0;
};

}  // namespace tolvan::testing
