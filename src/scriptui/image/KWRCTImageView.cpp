/*
 * Resolves an image source to a picture and reports the outcome through the event callbacks. The
 * setters only record state and schedule a reload on the main loop; reloadImage then tries an app
 * resource, a local file and a download, in that order. Each picture found goes through showImage,
 * which applies the rendering mode. Download callbacks hold the view weakly together with the
 * source they were started for, and compare it with the current one before touching the view.
 */
#include "scriptui/image/KWRCTImageView.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageCodec.h"
#include "platform/webimage/WebImageManager.h"

namespace tolvan {

using nlohmann::json;

std::optional<std::string> KWRCTImageView::resourceNameOf(const std::string& source) {
  std::string last = source;
  // An address's query and fragment are not part of its name.
  if (auto cut = last.find_first_of("?#"); cut != std::string::npos) last.resize(cut);
  if (auto slash = last.find_last_of('/'); slash != std::string::npos) last = last.substr(slash + 1);
  // Refusing a leading dot also means the extension cut below never leaves an empty name.
  if (last.empty() || last.front() == '.' || last.find("..") != std::string::npos ||
      last.find('\\') != std::string::npos)
    return std::nullopt;
  if (auto dot = last.find_last_of('.'); dot != std::string::npos) last.resize(dot);
  return last;
}

void KWRCTImageView::setSource(std::optional<std::string> source) {
  if (source && source_ && *source == *source_) return;
  source_ = std::move(source);
  scheduleReloadImage();
}

// The mode is applied only when a picture is shown, so a change needs a reload to become visible.
void KWRCTImageView::setRenderingMode(platform::ui::ImageRenderingMode mode) {
  if (mode == renderingMode_) return;
  renderingMode_ = mode;
  scheduleReloadImage();
}

// The flag folds further requests into the one already queued. The queued task holds the view
// weakly, so a view destroyed before its turn is simply skipped.
void KWRCTImageView::scheduleReloadImage() {
  if (reloadScheduled_) return;
  reloadScheduled_ = true;
  auto weak = platform::weakSelf(this);
  platform::dispatchMain([weak] {
    auto self = weak.lock();
    if (!self) return;
    self->reloadImage();
    self->reloadScheduled_ = false;
  });
}

// A null image is passed on and clears the picture.
void KWRCTImageView::showImage(const std::shared_ptr<platform::ui::Image>& image) {
  if (image && image->renderingMode() != renderingMode_)
    setImage(image->withRenderingMode(renderingMode_));
  else
    setImage(image);
}

namespace {

// A file below the data root, read whole when small enough.
std::optional<std::vector<uint8_t>> readLocalFile(const std::string& path) {
  // Resolves ".." and symbolic links before the comparison, and accepts paths that do not exist.
  // The second call resets ec, so a failure on the root is noticed by its empty result instead.
  std::error_code ec;
  const auto root = std::filesystem::weakly_canonical(platform::appPaths().root, ec);
  const auto file = std::filesystem::weakly_canonical(path, ec);
  if (ec || root.empty()) return std::nullopt;
  // Compares whole path components: for a root of /a/data, the file /a/data2/x is outside,
  // although its text begins with the root's.
  const auto inside = std::mismatch(root.begin(), root.end(), file.begin(), file.end()).first == root.end();
  if (!inside) return std::nullopt;
  auto data = platform::readFile(file, KWRCTImageView::kMaxFileBytes);
  if (!data) return std::nullopt;
  return std::move(data).value();
}

}  // namespace

void KWRCTImageView::reloadImage() {
  if (!source_) {
    if (onError) onError({{"error", "error_image_nil"}});
    return;
  }
  const std::string source = *source_;
  // Applies to web and file addresses too, so a matching app resource spares the read or the
  // download.
  if (auto name = resourceNameOf(source)) {
    if (auto image = platform::ui::ImageAssets::shared().named(*name)) {
      showImage(image);
      if (onCompletion) onCompletion({{"uri", source}});
      return;
    }
  }
  auto url = platform::URL::parse(source);
  if (url && url->scheme() == "file") {
    // A file that cannot be read changes nothing.
    auto data = readLocalFile(url->path());
    if (!data) return;
    showImage(platform::ui::decodeImage(*data));
    if (onCompletion) onCompletion({{"uri", source}});
    return;
  }
  if (!url) {
    if (onError) onError({{"uri", source}, {"error", "error_image_nil"}});
    return;
  }
  auto weak = platform::weakSelf(this);
  platform::webimage::WebImageManager::shared()->loadImage(
      *url, platform::webimage::WebImageRetryFailed,
      [weak, source](const std::shared_ptr<platform::ui::Image>& image,
                     const std::optional<platform::Error>& error, platform::webimage::ImageCacheType,
                     const std::optional<platform::URL>&) {
        auto self = weak.lock();
        // A load for a source the view no longer shows is dropped.
        if (!self || !self->source_ || *self->source_ != source) return;
        if (error) {
          if (self->onError) self->onError({{"uri", source}, {"error", error->describe()}});
        } else if (image) {
          self->showImage(image);
          if (self->onCompletion) self->onCompletion({{"uri", source}});
        } else if (self->onError) {
          // A load that ends with neither image nor error is still reported, so the script is not
          // left waiting.
          self->onError({{"uri", source}, {"error", "error_image_nil"}});
        }
      },
      [weak, source](int64_t received, int64_t expected) {
        auto self = weak.lock();
        if (!self || !self->source_ || *self->source_ != source || !self->onProgress) return;
        // A length the server did not announce is sent as 0.
        self->onProgress(
            {{"receivedSize", received}, {"expectedSize", expected < 0 ? 0 : expected}, {"uri", source}});
      });
}

}  // namespace tolvan
