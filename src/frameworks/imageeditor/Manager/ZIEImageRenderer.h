#pragma once
// Turns formulas into pixels: one drawing context for the whole editor,
// each formula drawn at most once (the picture is kept in the formula), and
// pictures handed to their target on the main thread, at once or from the
// background render queue.

#include <functional>
#include <memory>
#include <mutex>

#include "frameworks/imageeditor/Manager/ZIERenderFormula.h"

namespace platform::ci {
class CIContext;
}

namespace tolvan {

// Anything that shows a picture (the editor's image view).
class ZIE_EXPORT ZIEImageTarget {
 public:
  virtual ~ZIEImageTarget() = default;
  virtual void setImage(std::shared_ptr<platform::ui::Image> image) = 0;
};

class ZIE_EXPORT ZIEImageRenderer {
 public:
  ZIEImageRenderer();
  ~ZIEImageRenderer();

  // The formula's cached picture, drawn on first request; null for a null
  // formula or one whose result cannot be drawn (empty, infinite, too large).
  std::shared_ptr<platform::ui::Image> renderedImage(const ZIERenderFormulaPtr& formula);
  // Renders on the background queue, shows on the main thread, then calls
  // `completion` (on the background queue). Nothing happens, and the
  // completion is never called, when the formula or the target is null.
  void renderAndDisplayImage(const ZIERenderFormulaPtr& formula, const std::shared_ptr<ZIEImageTarget>& target,
                             std::function<void()> completion);
  // Renders on the calling thread; shows on the main thread and waits.
  void renderAndDisplayImage(const ZIERenderFormulaPtr& formula, const std::shared_ptr<ZIEImageTarget>& target);

  ZIERenderFormulaPtr lastRenderFormula() const;
  void setLastRenderFormula(ZIERenderFormulaPtr formula);
  platform::ci::CIContext& context() { return *context_; }

 private:
  std::unique_ptr<platform::ci::CIContext> context_;
  mutable std::mutex mutex_;
  ZIERenderFormulaPtr lastRenderFormula_;
};

}  // namespace tolvan
