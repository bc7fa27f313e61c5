#pragma once
// A read-only multi-line note for element tables (a section header text,
// for example): it places its label and gives its own height for a width.

#include <memory>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/ui/View.h"
#include "ui/elements/RZElementDynamicHeight.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWLabelView : public platform::ui::View, public RZElementDynamicHeight, public KWThemeable {
 public:
  static std::shared_ptr<KWLabelView> create(const platform::ui::Rect& frame, const std::string& text);
  KWLabelView(const platform::ui::Rect& frame, const std::string& text);
  std::string className() const override { return "KWLabelView"; }

  static platform::ui::Font textFont();
  static platform::ui::LineBreakMode lineBreakMode() { return platform::ui::LineBreakMode::WordWrap; }
  // Top 5, left 10, bottom 5, right 10: the insets of a plain section header.
  static platform::ui::EdgeInsets insets() { return {5, 10, 5, 10}; }

  platform::ui::Label& label() const { return *label_; }
  void configureTheme() override;
  // Places the label; layoutSubviews leaves it where this put it.
  double requiredHeightForWidth(double width) override;

 private:
  std::shared_ptr<platform::ui::Label> label_;
};

}  // namespace tolvan
