/*
 * Draws formulas into bitmaps and hands them to a target on the main thread. The rendering methods
 * share draw, which reuses the bitmap stored in the formula or renders one through the context.
 * One renderAndDisplayImage draws on the calling thread; the other draws on a background pool and
 * reports through a completion. The last formula to be displayed is kept under a mutex that is not
 * held while drawing.
 */
#include "frameworks/imageeditor/Manager/ZIEImageRenderer.h"

#include <condition_variable>
#include <mutex>

#include "platform/coreimage/CIContext.h"
#include "platform/coreimage/WorkerPool.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"

namespace tolvan {

namespace {

std::shared_ptr<platform::ui::Image> draw(platform::ci::CIContext& context,
                                          const ZIERenderFormulaPtr& formula,
                                          platform::Error* error = nullptr) {
  if (!formula) {
    if (error) {
      *error = platform::Error::described(platform::ci::kCIContextErrorDomain,
                                          platform::ci::kCIContextErrorEmptyImage, "no formula");
    }
    return nullptr;
  }
  if (auto image = formula->renderedImage()) return image;
  auto image = context.createImage(formula->resultantImage(), error);
  // Only a success is stored, so a failed drawing is tried again on the next request.
  if (image) formula->setRenderedImage(image);
  return image;
}

// A hand-over to the main loop that a waiting thread can always see end:
// when the task runs, and also when the loop destroys it unrun.
struct Handover {
  std::mutex mutex;
  std::condition_variable cv;
  bool finished = false;
  void finish() {
    {
      // Set under the mutex, so a waiter cannot test the flag, miss the notification and then
      // sleep on.
      std::lock_guard lock(mutex);
      finished = true;
    }
    cv.notify_all();
  }
  void wait() {
    std::unique_lock lock(mutex);
    // Testing the flag covers a finish that came before the wait as well as spurious wake-ups.
    cv.wait(lock, [&] { return finished; });
  }
};

struct FinishOnDestruction {
  std::shared_ptr<Handover> handover;
  ~FinishOnDestruction() { handover->finish(); }
};

}  // namespace

ZIEImageRenderer::ZIEImageRenderer() : context_(std::make_shared<platform::ci::CIContext>()) {}
ZIEImageRenderer::~ZIEImageRenderer() = default;

ZIERenderFormulaPtr ZIEImageRenderer::lastRenderFormula() const {
  std::lock_guard lock(mutex_);
  return lastRenderFormula_;
}

void ZIEImageRenderer::setLastRenderFormula(ZIERenderFormulaPtr formula) {
  std::lock_guard lock(mutex_);
  lastRenderFormula_ = std::move(formula);
}

std::shared_ptr<platform::ui::Image> ZIEImageRenderer::renderedImage(const ZIERenderFormulaPtr& formula) {
  return draw(*context_, formula);
}

std::shared_ptr<platform::ui::Image> ZIEImageRenderer::renderedImage(const ZIERenderFormulaPtr& formula,
                                                                     platform::Error* error) {
  return draw(*context_, formula, error);
}

void ZIEImageRenderer::renderAndDisplayImage(const ZIERenderFormulaPtr& formula,
                                             const std::shared_ptr<ZIEImageTarget>& target) {
  if (!formula || !target) return;
  // Recorded before drawing, so it names the latest request even if the drawing fails.
  setLastRenderFormula(formula);
  // Null when the drawing fails; the target is given it all the same.
  auto image = renderedImage(formula);
  if (platform::isMainThread()) {
    target->setImage(image);
    return;
  }
  auto handover = std::make_shared<Handover>();
  auto guard = std::make_shared<FinishOnDestruction>(FinishOnDestruction{handover});
  platform::dispatchMain([guard = std::move(guard), target, image] {
    target->setImage(image);
    guard->handover->finish();
  });
  handover->wait();
}

void ZIEImageRenderer::renderAndDisplayImage(const ZIERenderFormulaPtr& formula,
                                             const std::shared_ptr<ZIEImageTarget>& target,
                                             std::function<void()> completion) {
  if (!formula || !target) return;
  setLastRenderFormula(formula);
  // The task holds the context itself and not this, so the renderer can be destroyed while the
  // work is queued.
  platform::ci::WorkerPool::background().async(
      [context = context_, formula, target, completion = std::move(completion)]() mutable {
        auto image = draw(*context, formula);
        // Moving target and completion into this task leaves the worker with no reference to them,
        // so the worker is not the one to release them last. The completion runs after the image
        // is set, also when that image is null.
        platform::dispatchMain(
            [target = std::move(target), image = std::move(image), completion = std::move(completion)] {
              target->setImage(image);
              if (completion) completion();
            });
      });
}

}  // namespace tolvan
