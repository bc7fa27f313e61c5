#pragma once
// A row with a 46-point avatar, a bold one-line title and a subtitle of at
// most two lines beside it; the two labels form one block centred on the
// avatar. Only a bottom separator. Follows the theme.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "ui/elements/RZElementCell.h"

namespace tolvan {

class KWAvatarView;

class KWUserTableViewCell : public RZElementCell {
 public:
  static constexpr double kIconSide = 46;
  static constexpr double kTextGap = 15;
  static double requiredHeight() { return 65; }

  KWUserTableViewCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWUserTableViewCell"; }

  const std::shared_ptr<KWAvatarView>& icon() const { return icon_; }
  const std::shared_ptr<platform::ui::Label>& title() const { return title_; }
  const std::shared_ptr<platform::ui::Label>& subtitle() const { return subtitle_; }
  double leftPadding() const { return leftPadding_; }
  void setLeftPadding(double p) {
    leftPadding_ = p;
    setNeedsLayout();
  }

  void configureTheme() override;
  void layoutSubviews() override;

 protected:
  // Places the avatar and returns where the text beside it starts. A cell
  // that frames its labels itself calls this in place of layoutSubviews, so
  // that their texts are not measured twice at two widths.
  double layoutAvatar();

 private:
  std::shared_ptr<KWAvatarView> icon_;
  std::shared_ptr<platform::ui::Label> title_;
  std::shared_ptr<platform::ui::Label> subtitle_;
  double leftPadding_ = 10;
};

}  // namespace tolvan
