#pragma once
// A view tree drawn into an Image: snapshots, cell images, thumbnails.

#include <memory>

namespace platform::ui {

class Image;
class View;

// The view's bounds at `scale` (pixels per point) on a clear background,
// laid out first.
std::shared_ptr<Image> renderViewToImage(View& view, double scale = 2);

}  // namespace platform::ui
