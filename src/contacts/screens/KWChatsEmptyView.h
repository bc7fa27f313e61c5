#pragma once
// The empty state of the chat and contact lists: one centred note in the
// lighter text colour, over the theme's background, following theme changes.

#include <memory>

#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

class KWChatsEmptyView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kSideInset = 30;

  // Registered with the theme manager and themed.
  static std::shared_ptr<KWChatsEmptyView> create(const platform::ui::Rect& frame);
  explicit KWChatsEmptyView(const platform::ui::Rect& frame);
  std::string className() const override { return "KWChatsEmptyView"; }

  platform::ui::Label& emptyTextlbl() const { return *emptyTextlbl_; }
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::Label> emptyTextlbl_;
};

}  // namespace tolvan
