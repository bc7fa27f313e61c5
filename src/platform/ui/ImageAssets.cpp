#include "platform/ui/ImageAssets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"

namespace platform::ui {

namespace {

std::filesystem::path defaultRoot() {
  if (const char* dir = std::getenv("TOLVAN_RESOURCES_DIR"); dir && *dir) {
    return std::filesystem::path(dir) / "images";
  }
  if (const char* dir = std::getenv("TOLVAN_SOURCE_DIR"); dir && *dir) {
    return std::filesystem::path(dir) / "resources" / "images";
  }
  return "resources/images";
}

bool safeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return false;
  for (const auto& part : std::filesystem::path(name)) {
    if (part == ".." || part == ".") return false;
  }
  return true;
}

// Scales to try for a screen scale: itself, larger ones, then smaller ones.
std::vector<int> scaleOrder(int screen) {
  std::vector<int> order{screen};
  for (int s = screen + 1; s <= 3; ++s) order.push_back(s);
  for (int s = screen - 1; s >= 1; --s) order.push_back(s);
  return order;
}

}  // namespace

ImageAssets& ImageAssets::shared() {
  static ImageAssets assets(defaultRoot());
  return assets;
}

ImageAssets::ImageAssets(std::filesystem::path root, double screenScale)
    : root_(std::move(root)), screenScale_(screenScale) {}

void ImageAssets::setRoot(std::filesystem::path root) {
  root_ = std::move(root);
  clearCache();
}

void ImageAssets::setScreenScale(double scale) {
  screenScale_ = scale;
  clearCache();
}

std::shared_ptr<Image> ImageAssets::named(std::string_view name) {
  return named(name, screenScale_);
}

std::shared_ptr<Image> ImageAssets::named(std::string_view name, double scale) {
  if (!safeName(name)) return nullptr;
  std::string base(name);
  if (base.size() > 4 && base.compare(base.size() - 4, 4, ".png") == 0) base.resize(base.size() - 4);
  int screen = std::clamp(static_cast<int>(std::lround(scale)), 1, 3);
  std::string key = base + "@" + std::to_string(screen);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  if (misses_.count(key)) return nullptr;

  for (int s : scaleOrder(screen)) {
    std::string file = s == 1 ? base + ".png" : base + "@" + std::to_string(s) + "x.png";
    std::filesystem::path path = root_ / file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    auto image = readImageFile(path, s);
    if (!image) continue;
    cache_.emplace(key, image);
    return image;
  }
  // Shipped images do not appear while the app runs: a name looked up again
  // (a theme's missing icon, once per cell) is not looked for on disk again.
  // Names can come from outside (numbered series), so only so many are kept.
  if (misses_.size() < kRememberedMisses) misses_.insert(std::move(key));
  return nullptr;
}

}  // namespace platform::ui
