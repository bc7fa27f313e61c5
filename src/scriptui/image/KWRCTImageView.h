#pragma once
// The image view of the script's "KWRCTImage" component. A source resolves,
// in order, to a picture of the app's resources with the source's base name,
// a local file, or a download through the image manager; changes within one
// turn of the main loop reload once; a download that completes after the
// source changed is dropped. Events: onCompletion {"uri"}, onError {"error"
// (, "uri")}, and while a download runs onProgress {"receivedSize",
// "expectedSize" (0 when the server announced no length), "uri"}.
//
// Safe forms: a resource name holding "/" or ".." names no resource; a file
// source is read only below the app's data root and only up to
// kMaxFileBytes.

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace tolvan {

class KWRCTImageView : public platform::ui::ImageView {
 public:
  static constexpr size_t kMaxFileBytes = 20u << 20;
  using Event = std::function<void(const nlohmann::json& body)>;

  std::string className() const override { return "KWRCTImageView"; }

  const std::optional<std::string>& source() const { return source_; }
  // Nullopt (no source) always reloads; an equal text does not.
  void setSource(std::optional<std::string> source);
  platform::ui::ImageRenderingMode renderingMode() const { return renderingMode_; }
  void setRenderingMode(platform::ui::ImageRenderingMode mode);
  bool reloadScheduled() const { return reloadScheduled_; }
  void scheduleReloadImage();
  void reloadImage();
  // Shows the image in the view's rendering mode.
  void showImage(const std::shared_ptr<platform::ui::Image>& image);

  Event onCompletion;
  Event onError;
  Event onProgress;

  // The resource name a source stands for (its last path component without
  // the extension), or nullopt when it cannot name one.
  static std::optional<std::string> resourceNameOf(const std::string& source);

 private:
  std::optional<std::string> source_;
  platform::ui::ImageRenderingMode renderingMode_ = platform::ui::ImageRenderingMode::Automatic;
  bool reloadScheduled_ = false;
};

}  // namespace tolvan
