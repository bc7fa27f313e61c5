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

void ImageAssets::clearCache() {
  cache_.clear();
  kept_.clear();
  keptBytes_ = 0;
  misses_.clear();
}

void ImageAssets::keep(const std::string& key, const std::shared_ptr<Image>& image) {
  auto& entry = cache_.at(key);
  if (entry.kept != kept_.end()) {
    kept_.splice(kept_.begin(), kept_, entry.kept);
  } else {
    kept_.push_front(key);
    entry.kept = kept_.begin();
    entry.held = image;
    keptBytes_ += size_t(image->pixelWidth()) * size_t(image->pixelHeight()) * 4;
  }
  // The least recently looked up go first; the newest stays even alone
  // over the budget. What a view still holds stays found through its entry.
  while (keptBytes_ > kKeptBytes && kept_.size() > 1) {
    auto& last = cache_.at(kept_.back());
    keptBytes_ -= size_t(last.held->pixelWidth()) * size_t(last.held->pixelHeight()) * 4;
    last.held.reset();
    last.kept = kept_.end();
    kept_.pop_back();
  }
  // Entries of images gone everywhere are forgotten now and then, so the
  // names looked up over hours do not pile up.
  if (cache_.size() >= pruneAt_) {
    std::erase_if(cache_, [](const auto& item) { return item.second.image.expired(); });
    pruneAt_ = std::max<size_t>(64, cache_.size() * 2);
  }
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
  if (auto it = cache_.find(key); it != cache_.end()) {
    if (auto image = it->second.image.lock()) {
      keep(key, image);
      return image;
    }
    cache_.erase(it);
  }
  if (misses_.count(key)) return nullptr;

  for (int s : scaleOrder(screen)) {
    std::string file = s == 1 ? base + ".png" : base + "@" + std::to_string(s) + "x.png";
    std::filesystem::path path = root_ / file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    auto image = readImageFile(path, s);
    if (!image) continue;
    cache_.insert_or_assign(key, Entry{image, kept_.end(), nullptr});
    keep(key, image);
    return image;
  }
  // Shipped images do not appear while the app runs: a name looked up again
  // (a theme's missing icon, once per cell) is not looked for on disk again.
  // Names can come from outside (numbered series), so only so many are kept.
  if (misses_.size() < kRememberedMisses) misses_.insert(std::move(key));
  return nullptr;
}

}  // namespace platform::ui
