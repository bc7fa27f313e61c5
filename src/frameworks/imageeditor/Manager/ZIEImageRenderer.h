#pragma once
// Turns formulas into pixels: one drawing context for the whole editor,
// each formula drawn at most once (the picture is kept in the formula), and
// pictures handed to their target on the main thread, at once or from the
// background render queue. A background render never waits for the main
// loop: it posts its picture there and its thread moves on, so a main loop
// that has stopped (or been reset) holds no render thread.

#include <functional>
#include <memory>
#include <mutex>

#include "frameworks/imageeditor/Manager/ZIERenderFormula.h"

namespace platform {
class Error;
}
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
  // The same; when nothing can be drawn, *error (when given) says why.
  std::shared_ptr<platform::ui::Image> renderedImage(const ZIERenderFormulaPtr& formula,
                                                     platform::Error* error);
  // Renders on the background queue, then on the main thread shows the
  // picture and calls `completion` right after. Nothing happens, and the
  // completion is never called, when the formula or the target is null, or
  // when the main loop drops the hand-over (it is reset or gone). The
  // render keeps the drawing context alive, so the renderer may go first.
  void renderAndDisplayImage(const ZIERenderFormulaPtr& formula,
                             const std::shared_ptr<ZIEImageTarget>& target, std::function<void()> completion);
  // Renders on the calling thread; shows on the main thread and waits. Off
  // the main thread the wait also ends when the main loop drops the
  // hand-over (the picture is then not shown).
  void renderAndDisplayImage(const ZIERenderFormulaPtr& formula,
                             const std::shared_ptr<ZIEImageTarget>& target);

  ZIERenderFormulaPtr lastRenderFormula() const;
  void setLastRenderFormula(ZIERenderFormulaPtr formula);
  platform::ci::CIContext& context() { return *context_; }

 private:
  std::shared_ptr<platform::ci::CIContext> context_;
  mutable std::mutex mutex_;
  ZIERenderFormulaPtr lastRenderFormula_;
};

}  // namespace tolvan
