#pragma once
// The app's named images: PNG files under one folder (resources/images),
// "name.png", "name@2x.png" and "name@3x.png" for the screen scales. A
// lookup by name picks the file for the screen's scale, else the nearest
// larger one, else the nearest smaller one.
//
// A picture is read once while anything holds it: a lookup gives the image
// a view still shows, not a second copy. Of those nothing holds any more
// only the most recently looked up stay, up to kKeptBytes of pixels (a
// screen shown again finds its icons without a file read), so the large
// pictures of screens long closed (a banner, a splash, a pop-up's
// artwork) go back with their screens. Main thread only.

#include <cstddef>
#include <filesystem>
#include <list>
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

  void clearCache();

  // The pictures kept for later lookups though nothing holds them.
  static constexpr size_t kKeptBytes = size_t{2} << 20;
  size_t keptBytes() const { return keptBytes_; }

 private:
  void keep(const std::string& key, const std::shared_ptr<Image>& image);

  std::filesystem::path root_;
  double screenScale_;
  struct Entry {
    std::weak_ptr<Image> image;
    std::list<std::string>::iterator kept;  // in kept_, or kept_.end()
    std::shared_ptr<Image> held;            // set while kept
  };
  std::map<std::string, Entry, std::less<>> cache_;
  std::list<std::string> kept_;  // most recently looked up first
  size_t keptBytes_ = 0;
  size_t pruneAt_ = 64;  // the entry count at which gone images are forgotten
  static constexpr size_t kRememberedMisses = 256;
  std::set<std::string, std::less<>> misses_;
};

}  // namespace platform::ui
