#include "platform/webimage/ImageViewWebImage.h"

#include <map>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimage/WebImageOperation.h"

namespace platform::webimage {
namespace {

// What each view is loading. Views are held weakly; an entry whose view is
// gone is dropped (a new view at the same address must not inherit it).
struct ViewLoad {
  std::weak_ptr<ui::ImageView> view;
  std::optional<URL> url;
  std::shared_ptr<WebImageOperation> operation;
};

std::map<const ui::ImageView*, ViewLoad>& loads() {
  static auto* map = new std::map<const ui::ImageView*, ViewLoad>();
  return *map;
}

ViewLoad* loadOf(const ui::ImageView& view) {
  auto& map = loads();
  auto it = map.find(&view);
  if (it == map.end()) return nullptr;
  if (it->second.view.expired()) {
    map.erase(it);
    return nullptr;
  }
  return &it->second;
}

// A view already laid out draws the picture at its size: the picture need
// hold no more pixels than that on this screen. Only where the content mode
// scales the picture into a frame set by layout: aspect fill or fit. Other
// modes keep the whole picture: one draws it at its own size, and a view left
// to scale to fill may still be sized to the picture once it arrives. So does
// a view not laid out yet.
WebImageDrawSize drawSizeOf(const ui::ImageView& view) {
  const ui::Size size = view.bounds().size;
  const double scale = ui::Screen::main().scale();
  switch (view.contentMode()) {
    case ui::ContentMode::ScaleAspectFill:
      return {size.width * scale, size.height * scale, true};
    case ui::ContentMode::ScaleAspectFit:
      return {size.width * scale, size.height * scale, false};
    default:
      return {};
  }
}

}  // namespace

void setImageWithURL(const std::shared_ptr<ui::ImageView>& view, const std::optional<URL>& url,
                     std::shared_ptr<ui::Image> placeholder, WebImageOptions options,
                     WebImageCompletion completed, std::shared_ptr<WebImageManager> manager) {
  TOLVAN_ASSERT_MAIN();
  if (!view) return;
  std::erase_if(loads(), [](const auto& entry) { return entry.second.view.expired(); });
  cancelCurrentImageLoad(*view);
  ViewLoad& load = loads()[view.get()];
  load = ViewLoad{view, url, nullptr};
  view->setImage(std::move(placeholder));

  if (!url) {
    if (completed) {
      dispatchMain([completed] {
        completed(nullptr, Error(kWebImageErrorDomain, kWebImageErrorNilURL), ImageCacheType::None,
                  std::nullopt);
      });
    }
    return;
  }
  if (!manager) manager = WebImageManager::shared();
  std::weak_ptr<ui::ImageView> weakView = view;
  // The operation is known only once loadImage returns; its completion always runs later.
  auto self = std::make_shared<std::weak_ptr<WebImageOperation>>();
  auto op = manager->loadImage(
      *url, options,
      [weakView, self, completed](const std::shared_ptr<ui::Image>& image, const std::optional<Error>& error,
                                  ImageCacheType type, const std::optional<URL>& loaded) {
        // A view that is gone shows nothing, but the caller still hears how the load ended.
        if (auto view = weakView.lock()) {
          ViewLoad* current = loadOf(*view);
          if (current && current->operation && current->operation == self->lock()) {
            current->operation.reset();
            if (image) view->setImage(image);
          }
        }
        if (completed) completed(image, error, type, loaded);
      },
      {}, drawSizeOf(*view));
  *self = op;
  load.operation = op;
}

std::optional<URL> imageURL(const ui::ImageView& view) {
  const ViewLoad* load = loadOf(view);
  return load ? load->url : std::nullopt;
}

void cancelCurrentImageLoad(const ui::ImageView& view) {
  ViewLoad* load = loadOf(view);
  if (!load || !load->operation) return;
  auto op = std::move(load->operation);
  load->operation.reset();
  op->cancel();
}

}  // namespace platform::webimage
