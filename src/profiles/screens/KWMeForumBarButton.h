#pragma once
// One button of the forum bar: an icon 28 points high with its title 10
// points below, centred together in the button, and a red badge with a
// count at the icon's upper right (hidden for 0). It dims while touched; a
// tap runs its action, when it has one. Follows the theme.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ui/Forward.h"
#include "ui/theme/KWThemeModule.h"
#include "ui/views/KWTouchableOpacity.h"

namespace tolvan {

class KWMeForumBarItem;

class KWMeForumBarButton : public KWTouchableOpacity, public KWThemeable {
 public:
  static constexpr double kIconHeight = 28;
  static constexpr double kTitleGap = 10;
  static constexpr double kBadgeHeight = 14;

  static std::shared_ptr<KWMeForumBarButton> create();
  KWMeForumBarButton();
  std::string className() const override { return "KWMeForumBarButton"; }

  // Title, icon, action and badge from the item.
  void configure(const KWMeForumBarItem& item);
  void didTapButton();
  void configureTheme() override;
  void layoutSubviews() override;

  platform::ui::View& container() const { return *container_; }
  platform::ui::ImageView& icon() const { return *icon_; }
  platform::ui::Label& lbl() const { return *lbl_; }
  platform::ui::View& notifCountContainer() const { return *notifCountContainer_; }
  platform::ui::Label& notifCount() const { return *notifCount_; }

 private:
  void setUp();

  std::shared_ptr<platform::ui::View> container_;
  std::shared_ptr<platform::ui::ImageView> icon_;
  std::shared_ptr<platform::ui::Label> lbl_;
  std::shared_ptr<platform::ui::View> notifCountContainer_;
  std::shared_ptr<platform::ui::Label> notifCount_;
  std::function<void()> onTap_;
};

}  // namespace tolvan
