/*
 * Keeps one measurer for the whole process in a function-local static, filled with a shared pango
 * instance on first use or when null is set. setCurrent() also empties the shared layout cache,
 * and ScopedTextMeasurer goes through it both ways.
 */
#include "platform/ui/TextMeasurer.h"

#include "platform/ui/PangoTextMeasurer.h"
#include "platform/ui/TextLayoutCache.h"

namespace platform::ui {

namespace {
std::shared_ptr<TextMeasurer>& slot() {
  static std::shared_ptr<TextMeasurer> measurer;
  return measurer;
}
std::shared_ptr<TextMeasurer> pango() {
  static auto p = std::make_shared<PangoTextMeasurer>();
  return p;
}
}  // namespace

TextMeasurer& TextMeasurer::current() {
  if (!slot()) slot() = pango();
  return *slot();
}

void TextMeasurer::setCurrent(std::shared_ptr<TextMeasurer> measurer) {
  slot() = measurer ? std::move(measurer) : pango();
  // Layouts shared between labels were measured by the one before.
  TextLayoutCache::shared().clear();
}

ScopedTextMeasurer::ScopedTextMeasurer(std::shared_ptr<TextMeasurer> measurer) {
  TextMeasurer::current();
  // current() has just filled an empty slot, so there is a measurer to put back.
  previous_ = slot();
  TextMeasurer::setCurrent(std::move(measurer));
}

ScopedTextMeasurer::~ScopedTextMeasurer() {
  TextMeasurer::setCurrent(previous_);
}

}  // namespace platform::ui
