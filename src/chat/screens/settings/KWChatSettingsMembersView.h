#pragma once
// One tile of the member grid, placed at 48 × 67 points: the member's
// square avatar with a one-pixel border over the member's name.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWAvatarView;
class KWUserVM;

class KWChatSettingsMembersView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kWidth = 48;
  static constexpr double kHeight = 67;
  // How far the name reaches past each side of the tile.
  static constexpr double kNameOverhang = 9;

  // Registered with the theme manager and themed once.
  static std::shared_ptr<KWChatSettingsMembersView> create(const platform::ui::Rect& frame);
  explicit KWChatSettingsMembersView(const platform::ui::Rect& frame);
  std::string className() const override { return "KWChatSettingsMembersView"; }

  const std::shared_ptr<KWUserVM>& user() const { return user_; }
  // Avatar and name are read from the user again.
  void setUser(std::shared_ptr<KWUserVM> user);
  KWAvatarView& avatar() const { return *avatar_; }
  platform::ui::Label& lblName() const { return *lblName_; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<KWAvatarView> avatar_;
  std::shared_ptr<platform::ui::Label> lblName_;
  std::shared_ptr<KWUserVM> user_;
};

}  // namespace tolvan
