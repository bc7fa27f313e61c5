/*
 * Shows wrapped, themed text and computes its height for a given width. create() is the way to a
 * themed view, and requiredHeightForWidth() both measures the text and places the label, so it has
 * to run again when the width or text changes.
 */
#include "ui/views/KWLabelView.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/ui/TextMeasuring.h"

namespace tolvan {

std::shared_ptr<KWLabelView> KWLabelView::create(const platform::ui::Rect& frame, const std::string& text) {
  auto view = std::make_shared<KWLabelView>(frame, text);
  // Registration takes the owning shared_ptr, so it cannot move into the constructor.
  kwRegisterThemeable(view.get(), view);
  view->configureTheme();
  return view;
}

KWLabelView::KWLabelView(const platform::ui::Rect& frame, const std::string& text) : View(frame) {
  label_ = std::make_shared<platform::ui::Label>(frame);
  label_->setFont(textFont());
  label_->setText(text);
  label_->setTextAlignment(platform::ui::TextAlignment::Left);
  label_->setNumberOfLines(0);
  label_->setLineBreakMode(lineBreakMode());
  addSubview(label_);
}

platform::ui::Font KWLabelView::textFont() {
  return KWTheme::fontOfSize(14);
}

void KWLabelView::configureTheme() {
  auto themes = kwThemesOf(this);
  // Without themes the label keeps its current colour.
  if (!themes) return;
  label_->setTextColor(themes->app()->common()->primaryLighterTextColor());
}

double KWLabelView::requiredHeightForWidth(double width) {
  const auto in = insets();
  // Widths under 20 give a text width of 0, never a negative one. A width of 320 leaves 300, and
  // text 34 high then returns 5 + 34 + 5 = 44.
  const double textWidth = std::max(0.0, width - in.left - in.right);
  const auto size = rectSizeWithFont(label_->text(), textFont(), {textWidth, 1e9}, lineBreakMode());
  label_->setFrame({in.left, in.top, size.width, size.height});
  return in.top + size.height + in.bottom;
}

}  // namespace tolvan
