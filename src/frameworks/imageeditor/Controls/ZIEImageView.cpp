/*
 * Draws render formulas through the renderer and turns touches into delegate calls. An
 * asynchronous request goes through renderAndShowImageAsync to the renderer, whose completion
 * enters renderFinished, and that starts another round if a different formula came in meanwhile.
 * busy_ and lastImage_ carry this loop and belong to the main loop. The target and the completion
 * hold the view weakly, so a running render does not keep it alive.
 */
#include "frameworks/imageeditor/Controls/ZIEImageView.h"

#include "frameworks/imageeditor/Controls/ZIETouchGestureRecognizers.h"
#include "frameworks/imageeditor/Utility/ZIEUtilities.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"

namespace tolvan {

namespace {

// The renderer holds its target until the render ends; this one holds the
// view only weakly, so a render that outlives its screen shows nothing.
class WeakTarget : public ZIEImageTarget {
 public:
  explicit WeakTarget(std::weak_ptr<ZIEImageView> view) : view_(std::move(view)) {}
  void setImage(std::shared_ptr<platform::ui::Image> image) override {
    if (auto view = view_.lock()) view->setImage(std::move(image));
  }

 private:
  std::weak_ptr<ZIEImageView> view_;
};

}  // namespace

std::shared_ptr<ZIEImageView> ZIEImageView::make(const platform::ui::Rect& frame,
                                                 std::shared_ptr<ZIEImageRenderer> renderer) {
  auto view = std::make_shared<ZIEImageView>(frame, std::move(renderer));
  // The gestures need a shared pointer to the view, which exists only once make_shared has
  // returned, so the constructor leaves them out.
  view->setupGestures();
  return view;
}

ZIEImageView::ZIEImageView(const platform::ui::Rect& frame, std::shared_ptr<ZIEImageRenderer> renderer)
    : renderer_(std::move(renderer)) {
  setFrame(frame);
  setBackgroundColor(ZIEColorWithHexCode(0x000000));
  setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  setAutoresizingMask(autoresizingMask() | platform::ui::AutoresizingFlexibleWidth |
                      platform::ui::AutoresizingFlexibleHeight);
  setUserInteractionEnabled(true);
}

ZIEImageView::~ZIEImageView() = default;

void ZIEImageView::setupGestures() {
  auto self = platform::sharedSelf(this);
  auto down = std::make_shared<ZIETouchDownGestureRecognizer>();
  down->addTarget<ZIEImageView>(self, [](ZIEImageView& v, platform::ui::GestureRecognizer&) {
    if (auto d = v.delegate_.lock()) d->imageViewDidTouchDown(v);
  });
  // With the view as its delegate, shouldRecognizeSimultaneously answers yes, so a touch can be
  // reported alongside another gesture.
  down->setDelegate(std::static_pointer_cast<GestureRecognizerDelegate>(self));
  addGestureRecognizer(down);
  auto up = std::make_shared<ZIETouchUpGestureRecognizer>();
  up->addTarget<ZIEImageView>(self, [](ZIEImageView& v, platform::ui::GestureRecognizer&) {
    if (auto d = v.delegate_.lock()) d->imageViewDidTouchUp(v);
  });
  up->setDelegate(std::static_pointer_cast<GestureRecognizerDelegate>(self));
  addGestureRecognizer(up);
}

std::shared_ptr<ZIEImageTarget> ZIEImageView::target() {
  // Made on first use and kept for later renders; its weak pointer avoids a cycle with target_.
  if (!target_) target_ = std::make_shared<WeakTarget>(platform::sharedSelf(this));
  return target_;
}

void ZIEImageView::renderAndShowImageAsync(const ZIERenderFormulaPtr& formula) {
  TOLVAN_ASSERT_MAIN();
  if (!formula || !renderer_) return;
  // Recorded before the busy check, so a call during a render leaves its formula for
  // renderFinished. With A rendering, B and then C just replace lastImage_: C is drawn next and B
  // never is.
  lastImage_ = formula;
  if (busy_) return;
  busy_ = true;
  // The renderer calls the completion on the main loop, right after the
  // picture is shown, so the busy flag and the latest request stay there.
  std::weak_ptr<ZIEImageView> weak = platform::weakSelf(this);
  renderer_->renderAndDisplayImage(formula, target(), [weak, formula] {
    if (auto view = weak.lock()) view->renderFinished(formula);
  });
}

void ZIEImageView::renderFinished(const ZIERenderFormulaPtr& formula) {
  // Cleared first, or the call below would stop at its busy check. The comparison is by pointer,
  // so the loop ends when the latest request is the object just drawn.
  busy_ = false;
  if (lastImage_ && lastImage_ != formula) renderAndShowImageAsync(lastImage_);
}

// Leaves busy_ and lastImage_ untouched, so a request waiting behind an asynchronous render stays
// waiting.
void ZIEImageView::renderAndShowImageSync(const ZIERenderFormulaPtr& formula) {
  if (!formula || !renderer_) return;
  renderer_->renderAndDisplayImage(formula, target());
}

}  // namespace tolvan
