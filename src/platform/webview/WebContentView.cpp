#include "platform/webview/WebContentView.h"

#include <cmath>

#include "platform/ui/DrawContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/webview/WebEngine.h"

namespace platform::webview {
namespace {

class PictureView : public ui::View {
 public:
  explicit PictureView(std::weak_ptr<WebEngine> engine) : engine_(std::move(engine)) {}
  std::string className() const override { return "WebPictureView"; }
  void drawContent(ui::DrawContext& ctx) const override {
    auto engine = engine_.lock();
    auto picture = engine ? engine->picture() : nullptr;
    if (!picture) return;
    const ui::Size size = bounds().size;
    ui::drawImage(
        ctx.cairo(), *picture,
        {0, 0, static_cast<double>(picture->pixelWidth()), static_cast<double>(picture->pixelHeight())});
    (void)size;
  }

 private:
  std::weak_ptr<WebEngine> engine_;
};

}  // namespace

std::shared_ptr<WebContentView> WebContentView::create(std::shared_ptr<WebEngine> engine) {
  auto view = std::make_shared<WebContentView>(std::move(engine));
  view->setUp();
  return view;
}

WebContentView::WebContentView(std::shared_ptr<WebEngine> engine) : engine_(std::move(engine)) {}

void WebContentView::setUp() {
  setBackgroundColor(ui::Color::whiteColor());
  setClipsToBounds(true);
  setShowsVerticalScrollIndicator(false);
  setShowsHorizontalScrollIndicator(false);
  pictureView_ = std::make_shared<PictureView>(engine_);
  addSubview(pictureView_);
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  std::weak_ptr<WebContentView> weak = std::static_pointer_cast<WebContentView>(shared_from_this());
  tap->addAction([weak](ui::GestureRecognizer& g) {
    auto self = weak.lock();
    if (!self || g.state() != ui::GestureRecognizer::Recognized || !self->engine_) return;
    const ui::Point p = g.locationInView(self->pictureView_.get());
    self->engine_->tap(p.x, p.y);
  });
  addGestureRecognizer(tap);
  offsetObservation_ = addContentOffsetObserver([weak](ui::Point offset) {
    if (auto self = weak.lock()) self->offsetDidChange(offset);
  });
}

void WebContentView::layoutSubviews() {
  ui::ScrollView::layoutSubviews();
  const ui::Size size = bounds().size;
  if (contentSize().width != size.width || contentSize().height != size.height) setContentSize(size);
  pictureView_->setFrame({0, 0, size.width, size.height});
  if (engine_)
    engine_->setViewportSize(static_cast<int>(std::lround(size.width)),
                             static_cast<int>(std::lround(size.height)));
}

void WebContentView::pictureDidChange() {
  pictureView_->setNeedsDisplay();
  setNeedsDisplay();
}

void WebContentView::offsetDidChange(ui::Point offset) {
  // While the finger drags, the page scrolls by what the finger moved; the
  // view's own bounce only shows the pull.
  if (isDragging()) {
    if (!wasDragging_) forwardedY_ = 0;
    wasDragging_ = true;
    const double delta = offset.y - forwardedY_;
    if (engine_ && std::fabs(delta) >= 1) {
      engine_->scrollBy(0, delta);
      forwardedY_ = offset.y;
    }
  } else {
    wasDragging_ = false;
  }
}

}  // namespace platform::webview
