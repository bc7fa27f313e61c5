#pragma once
// What the three login input rows share: the thin rounded border, the icon
// at the leading edge with the divider right of it, and the field styled as
// the login screens style their fields. Each row lays its pieces out by hand
// from the leading edge (layoutSubviews).

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class ImageView;
class TextField;
}  // namespace platform::ui

namespace tolvan {

class KWLoginInputRow : public platform::ui::View {
 public:
  static constexpr double kIconInset = 15;
  static constexpr double kDividerGap = 15;
  static constexpr double kFieldMargin = 12;
  static constexpr double kButtonWidth = 32;
  static constexpr double kTrailingInset = 4;

  const std::shared_ptr<platform::ui::ImageView>& icon() const { return icon_; }
  const std::shared_ptr<platform::ui::View>& divider() const { return divider_; }
  const std::shared_ptr<platform::ui::TextField>& textField() const { return textField_; }

  // The field's font, text colour and placeholder (a phrase key) as every
  // login screen sets them; the colours are read now, once.
  static void login_themeTextField(platform::ui::TextField& field, const std::string& placeholderKey);
  // An arrow button's turn for a state: 1 a quarter turn (down), 2 three
  // quarters (up).
  static void turnArrow(platform::ui::Button& arrow, int state);

 protected:
  // `field` may be a subclass of the platform's text field.
  KWLoginInputRow(const std::string& iconName, const std::string& placeholderKey,
                  std::shared_ptr<platform::ui::TextField> field);
  // The x right of the divider.
  double layoutIconAndDivider();

 private:
  std::shared_ptr<platform::ui::ImageView> icon_;
  std::shared_ptr<platform::ui::View> divider_;
  std::shared_ptr<platform::ui::TextField> textField_;
};

}  // namespace tolvan
