#pragma once
// A zoom view (ui/views KWZoomScrollView) that loads its own picture from a
// URL: through the image download library (failed addresses retried) unless
// a loader is given, and shows it; when no picture comes it shows the app's
// "icon_broken_picture". `image()` is null until then. The full-screen
// single-picture viewer uses it.

#include <functional>
#include <memory>
#include <string>

#include "ui/views/KWZoomScrollView.h"

namespace tolvan {

class KWImageURLZoomScrollView : public KWZoomScrollView {
 public:
  using ImagePtr = std::shared_ptr<platform::ui::Image>;
  using Loader = std::function<void(const std::string& url, std::function<void(ImagePtr)>)>;

  static std::shared_ptr<KWImageURLZoomScrollView> create(const std::string& url, Loader loader = {});
  explicit KWImageURLZoomScrollView(std::string url);  // for make_shared; use create()
  std::string className() const override { return "KWImageURLZoomScrollView"; }

  const std::string& imageURL() const { return url_; }

 private:
  std::string url_;
};

}  // namespace tolvan
