#include "frameworks/imageeditor/Manager/ZIEImageRenderer.h"

#include <future>

#include "platform/coreimage/CIContext.h"
#include "platform/coreimage/WorkerPool.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"

namespace tolvan {

ZIEImageRenderer::ZIEImageRenderer() : context_(std::make_unique<platform::ci::CIContext>()) {}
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
  if (!formula) return nullptr;
  if (auto image = formula->renderedImage()) return image;
  auto image = context_->createImage(formula->resultantImage());
  if (image) formula->setRenderedImage(image);
  return image;
}

void ZIEImageRenderer::renderAndDisplayImage(const ZIERenderFormulaPtr& formula,
                                             const std::shared_ptr<ZIEImageTarget>& target) {
  if (!formula || !target) return;
  setLastRenderFormula(formula);
  auto image = renderedImage(formula);
  if (platform::isMainThread()) {
    target->setImage(image);
    return;
  }
  std::promise<void> shown;
  platform::dispatchMain([&] {
    target->setImage(image);
    shown.set_value();
  });
  shown.get_future().wait();
}

void ZIEImageRenderer::renderAndDisplayImage(const ZIERenderFormulaPtr& formula,
                                             const std::shared_ptr<ZIEImageTarget>& target,
                                             std::function<void()> completion) {
  if (!formula || !target) return;
  setLastRenderFormula(formula);
  platform::ci::WorkerPool::background().async([this, formula, target, completion = std::move(completion)] {
    renderAndDisplayImage(formula, target);
    if (completion) completion();
  });
}

}  // namespace tolvan
