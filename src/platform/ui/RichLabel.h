#pragma once
// The rich-text label the app's labels build on: a label whose text sits
// inside a text container inset; its fitting size grows by the inset.

#include <string>

#include "platform/ui/Label.h"

namespace platform::ui {

class RichLabel : public Label {
 public:
  explicit RichLabel(const Rect& frame = {});
  std::string className() const override { return "RichLabel"; }

  const EdgeInsets& textContainerInset() const { return inset_; }
  void setTextContainerInset(const EdgeInsets& inset);
  // The bounds less the inset: where the text is drawn.
  Rect insetTextRect() const;

  Size sizeThatFits(Size size) const override;
  void drawContent(DrawContext& ctx) const override;

 private:
  EdgeInsets inset_;
};

}  // namespace platform::ui
