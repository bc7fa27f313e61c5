#pragma once
// A Facebook user's picture with the user's Facebook name below it. The
// sizes default to an 80-point picture, the name 16 points below in a
// 12-point font (0 means the default).

#include <memory>

#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

class KWFBAvatarView;
class KWFBInfoUser;

class KWFBAvatarNameView : public platform::ui::View, public KWThemeable {
 public:
  static std::shared_ptr<KWFBAvatarNameView> create();
  KWFBAvatarNameView();
  std::string className() const override { return "KWFBAvatarNameView"; }

  const std::shared_ptr<KWFBInfoUser>& info() const { return info_; }
  // Shows the profile's name and its id's picture (a null profile: no name,
  // the placeholder picture).
  void setInfo(std::shared_ptr<KWFBInfoUser> info);

  double profilePicSize() const { return profilePicSize_ > 0 ? profilePicSize_ : 80; }
  void setProfilePicSize(double v) { profilePicSize_ = v; }
  double nameTopPadding() const { return nameTopPadding_ > 0 ? nameTopPadding_ : 16; }
  void setNameTopPadding(double v) { nameTopPadding_ = v; }
  double nameFontSize() const { return nameFontSize_ > 0 ? nameFontSize_ : 12; }
  void setNameFontSize(double v);

  KWFBAvatarView* profilePic() const { return profilePic_.get(); }
  platform::ui::Label* nameLabel() const { return nameLabel_.get(); }

  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  void layoutSubviews() override;
  void configureTheme() override;

 private:
  std::shared_ptr<KWFBAvatarView> profilePic_;
  std::shared_ptr<platform::ui::Label> nameLabel_;
  std::shared_ptr<KWFBInfoUser> info_;
  double profilePicSize_ = 0;
  double nameTopPadding_ = 0;
  double nameFontSize_ = 0;
};

}  // namespace tolvan
