#pragma once
// The app's named images: PNG files under one folder (resources/images),
// "name.png", "name@2x.png" and "name@3x.png" for the screen scales. A
// lookup by name picks the file for the screen's scale, else the nearest
// larger one, else the nearest smaller one, and keeps the image for later
// lookups.

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace platform::ui {

class Image;

class ImageAssets {
 public:
  // The folder from TOLVAN_RESOURCES_DIR ("<dir>/images"), else from
  // TOLVAN_SOURCE_DIR ("<dir>/resources/images"), else "resources/images".
  static ImageAssets& shared();

  explicit ImageAssets(std::filesystem::path root, double screenScale = 2);

  const std::filesystem::path& root() const { return root_; }
  void setRoot(std::filesystem::path root);
  double screenScale() const { return screenScale_; }
  void setScreenScale(double scale);

  // nullptr when there is no such image or its file is unreadable. Names
  // may name a subfolder ("chat/bubble"), never leave the folder.
  std::shared_ptr<Image> named(std::string_view name);
  std::shared_ptr<Image> named(std::string_view name, double scale);

  void clearCache() {
    cache_.clear();
    misses_.clear();
  }

 private:
  std::filesystem::path root_;
  double screenScale_;
  std::map<std::string, std::shared_ptr<Image>, std::less<>> cache_;
  static constexpr size_t kRememberedMisses = 256;
  std::set<std::string, std::less<>> misses_;
};

}  // namespace platform::ui
