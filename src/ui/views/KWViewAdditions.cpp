#include "ui/views/KWViewAdditions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewRenderer.h"
#include "util/ui/ImageSampling.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::View;

namespace {

double screenScale() {
  return platform::ui::Screen::main().scale();
}

std::shared_ptr<platform::ui::Image> cropped(const std::shared_ptr<platform::ui::Image>& image,
                                             const Rect& rect) {
  return image ? kw_croppedWithRect(*image, rect, image->scale()) : nullptr;
}

std::string describe(const View& view) {
  const Rect f = view.frame();
  char frame[128];
  std::snprintf(frame, sizeof frame, "(%g %g; %g %g)", f.x(), f.y(), f.width(), f.height());
  return "<" + view.className() + ": frame = " + frame + ">";
}

}  // namespace

std::shared_ptr<platform::ui::Image> imageFromView(View& view) {
  return platform::ui::ViewRenderer::render(view, screenScale());
}

std::shared_ptr<platform::ui::Image> kw_screenshotWithFrame(View& view, const Rect& rect) {
  view.layoutIfNeeded();
  return cropped(platform::ui::ViewRenderer::render(view, screenScale()), rect);
}

std::shared_ptr<platform::ui::Image> kw_screenshotWithFrame(platform::ui::ScrollView& view, const Rect& rect,
                                                            int64_t maxPixels) {
  const auto savedOffset = view.contentOffset();
  const auto savedFrame = view.frame();
  const auto content = view.contentSize();
  view.setContentOffset({0, 0});
  view.setFrame({0, 0, content.width, content.height});
  view.layoutIfNeeded();
  // A long content is drawn at a smaller scale rather than cut off at the
  // picture's size limits (the drawing surface takes at most 32767 pixels a
  // side; one is kept for rounding).
  double scale = screenScale();
  const double limit = double(std::min<int64_t>(maxPixels, platform::ui::Image::kMaxPixels));
  const double side = double(std::min(platform::ui::Image::kMaxSide, 32767) - 1);
  if (content.width > 0 && content.height > 0) {
    scale = std::min({scale, side / content.width, side / content.height,
                      std::sqrt(limit / (content.width * content.height))});
  }
  auto image = platform::ui::ViewRenderer::render(view, scale);
  view.setContentOffset(savedOffset);
  view.setFrame(savedFrame);
  return cropped(image, rect);
}

platform::ui::Layer* recursivelyFindLayerOfClass(View& view, const std::type_info& type) {
  auto* layer = view.layer().get();
  if (layer && typeid(*layer) == type) return layer;
  for (const auto& sub : view.subviews()) {
    if (auto* found = recursivelyFindLayerOfClass(*sub, type)) return found;
  }
  return nullptr;
}

std::string kw_recursiveDescription(const View& view) {
  std::string out = "(" + describe(view);
  for (const auto& sub : view.subviews()) out += kw_recursiveDescription(*sub);
  return out + ")";
}

platform::ui::EdgeInsets kw_safeAreaInsets(const View& view) {
  return view.safeAreaInsets();
}

bool isViewVisible(const platform::ui::ViewController& controller) {
  auto view = controller.viewIfLoaded();
  return view && view->window() && !view->isHidden();
}

std::array<platform::ui::ConstraintChain*, 4> kw_safeAreaConstraintsWithMaker(
    platform::ui::ViewController& controller, platform::ui::ConstraintMaker& make) {
  auto root = controller.view();
  const auto a = platform::ui::anchors(root);
  return {&make.top().equalTo(a.safeAreaTop()), &make.bottom().equalTo(a.safeAreaBottom()),
          &make.left().equalTo(a.safeAreaLeft()), &make.right().equalTo(a.safeAreaRight())};
}

}  // namespace tolvan
