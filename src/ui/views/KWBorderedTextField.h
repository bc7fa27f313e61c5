#pragma once
// The form's single-line input: the thin rounded border, text starting 10
// points in, and a hint in the theme's placeholder colour.

#include <memory>
#include <string>

#include "platform/ui/TextField.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWBorderedTextField : public platform::ui::TextField, public KWThemeable {
 public:
  static std::shared_ptr<KWBorderedTextField> create(const platform::ui::Rect& frame);
  explicit KWBorderedTextField(const platform::ui::Rect& frame);
  std::string className() const override { return "KWBorderedTextField"; }
  // The hint, coloured with the current theme's placeholder colour.
  void setPlaceholder(std::string text);
  void configureTheme() override;
};

}  // namespace tolvan
