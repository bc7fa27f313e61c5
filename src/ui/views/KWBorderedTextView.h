#pragma once
// The form's multi-line input: a placeholder text view with the app's thin
// rounded border, a 10-point text inset and theme colours.

#include <memory>
#include <string>

#include "ui/theme/KWThemeModule.h"
#include "ui/views/KWPlaceholderTextView.h"

namespace tolvan {

class KWBorderedTextView : public KWPlaceholderTextView, public KWThemeable {
 public:
  static std::shared_ptr<KWBorderedTextView> create(const platform::ui::Rect& frame,
                                                    const std::string& placeholderText);
  KWBorderedTextView(const platform::ui::Rect& frame, const std::string& placeholderText);
  std::string className() const override { return "KWBorderedTextView"; }
  void configureTheme() override;
};

}  // namespace tolvan
