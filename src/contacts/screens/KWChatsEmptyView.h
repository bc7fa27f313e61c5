#pragma once
// What the chats tab shows while there is no chat: the empty-chats picture
// 110 points below the top, centred, and the hint to start one under it.
// The contacts screen shows it too.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWChatsEmptyView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kIconTop = 110;
  static constexpr double kTextGap = 12;
  static constexpr double kSideInset = 10;

  // Registered with the theme manager and themed once.
  static std::shared_ptr<KWChatsEmptyView> create(const platform::ui::Rect& frame);
  explicit KWChatsEmptyView(const platform::ui::Rect& frame);
  std::string className() const override { return "KWChatsEmptyView"; }

  platform::ui::ImageView& iconView() const { return *iconView_; }
  platform::ui::Label& emptyTextlbl() const { return *emptyTextlbl_; }

  void configureConstraints() { setNeedsLayout(); }
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::ImageView> iconView_;
  std::shared_ptr<platform::ui::Label> emptyTextlbl_;
};

}  // namespace tolvan
