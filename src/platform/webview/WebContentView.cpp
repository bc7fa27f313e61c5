/*
 * Joins a web engine to the view tree in both directions. Drags, taps, wheel and key scrolls go to
 * the engine as calls; its picture comes back by being fetched on each draw, which
 * pictureDidChange asks for. Views are made through create, since layout relies on the picture
 * view that setUp builds.
 */
#include "platform/webview/WebContentView.h"

#include <cmath>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/PanGestureRecognizer.h"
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
    // Held for the length of the draw, so an engine that replaces its picture meanwhile does not
    // pull this one away.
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
  // Needs the shared_ptr made above: setUp takes a weak pointer to the view, which a constructor
  // could not yet get.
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
  std::weak_ptr<WebContentView> weak = platform::weakSelf(this);
  tap->addAction([weak](ui::GestureRecognizer& g) {
    auto self = weak.lock();
    if (!self || g.state() != ui::GestureRecognizer::Recognized || !self->engine_) return;
    // Measured in the picture's own coordinates, so the point stays right while a bounce has
    // shifted the content.
    const ui::Point p = g.locationInView(self->pictureView_.get());
    self->engine_->tap(p.x, p.y);
  });
  addGestureRecognizer(tap);
  panGestureRecognizer().addAction([weak](ui::GestureRecognizer& pan) {
    if (auto self = weak.lock()) self->panDidChange(pan);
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

bool WebContentView::scrollContentBy(ui::Point delta) {
  // True means the delta was passed on, not that the page moved: scrollBy reports nothing back.
  if (!engine_ || !isScrollEnabled() || (delta.x == 0 && delta.y == 0)) return false;
  engine_->scrollBy(delta.x, delta.y);
  return true;
}

void WebContentView::panDidChange(ui::GestureRecognizer& pan) {
  // The page follows the finger: up by what it moved up. A page that does
  // not bounce scrolls as well as one that does.
  const auto state = pan.state();
  if (state == ui::GestureRecognizer::State::Began) forwardedY_ = 0;
  if (state != ui::GestureRecognizer::State::Began && state != ui::GestureRecognizer::State::Changed) return;
  const double moved = panGestureRecognizer().translationInView(this).y;
  // Translation counts from the drag's start, so only the part not yet sent goes out. Finger at
  // -0.6: delta 0.6 is held back and forwardedY_ stays 0; at -1.3: delta 1.3 is sent and
  // forwardedY_ becomes -1.3. A slow drag thus loses nothing between steps.
  const double delta = forwardedY_ - moved;
  if (engine_ && std::fabs(delta) >= 1) {
    engine_->scrollBy(0, delta);
    forwardedY_ = moved;
  }
}

}  // namespace platform::webview
