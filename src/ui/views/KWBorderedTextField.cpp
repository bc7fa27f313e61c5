#include "ui/views/KWBorderedTextField.h"

#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

std::shared_ptr<KWBorderedTextField> KWBorderedTextField::create(const platform::ui::Rect& frame) {
  auto field = std::make_shared<KWBorderedTextField>(frame);
  field->configureTheme();
  kwRegisterThemeable(field.get(), field);
  return field;
}

KWBorderedTextField::KWBorderedTextField(const platform::ui::Rect& frame) : TextField(frame) {
  layer()->setBorderWidth(KWTheme::pixel());
  layer()->setCornerRadius(3);
  auto margin = std::make_shared<platform::ui::View>(platform::ui::Rect{0, 0, 10, frame.height()});
  margin->setBackgroundColor(backgroundColor());
  setLeftView(margin);
  setLeftViewMode(platform::ui::TextFieldViewMode::Always);
}

void KWBorderedTextField::setPlaceholder(std::string text) {
  if (auto themes = kwThemesOf(this)) setPlaceholderColor(themes->app()->common()->placeholderColor());
  TextField::setPlaceholder(std::move(text));
}

void KWBorderedTextField::configureTheme() {
  auto themes = kwThemesOf(this);
  if (!themes) return;
  const auto& common = *themes->app()->common();
  layer()->setBorderColor(common.separatorColor());
  setTextColor(common.primaryTextColor());
  if (!placeholder().empty()) setPlaceholder(placeholder());
}

}  // namespace tolvan
