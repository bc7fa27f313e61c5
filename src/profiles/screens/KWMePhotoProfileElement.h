#pragma once
// The first row of the Me tab: the signed-in user's avatar and name (or the
// guest picture and "guest"), the details hint, and at the right end the
// day/night switch naming the theme a tap leads to. A tap on the switch
// reports the switch icon's frame in window coordinates, so the theme change
// can start its animation there.

#include <functional>
#include <memory>

#include "hub/KWScreenContext.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWAvatarView;
class KWClientStream;
class KWTouchableOpacity;

using KWChangeThemeBlock = std::function<void(const platform::ui::Rect& iconFrameInWindow)>;

class KWMePhotoProfileElementCell : public RZElementCell {
 public:
  static constexpr const char* kThemeSwitchID = "me.themeSwitch";

  KWMePhotoProfileElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWMePhotoProfileElementCell"; }

  void update(KWClientStream* hub);
  static std::string imageNameForChangeTheme(uint32_t themeType);
  std::string textForChangeTheme(uint32_t themeType) const;
  void didChangeTheme();
  void setOnChangeTheme(KWChangeThemeBlock block) { onChangeTheme_ = std::move(block); }
  void configureTheme() override;
  void layoutSubviews() override;

  KWAvatarView& avatar() const { return *avatar_; }
  platform::ui::Label& lblName() const { return *lblName_; }
  platform::ui::Label& lblCheckInfo() const { return *lblCheckInfo_; }
  platform::ui::ImageView& themeChangeIcon() const { return *themeChangeIcon_; }
  platform::ui::Label& themeChangeLbl() const { return *themeChangeLbl_; }
  KWTouchableOpacity& themeChangeBtn() const { return *themeChangeBtn_; }

 private:
  std::shared_ptr<KWAvatarView> avatar_;
  std::shared_ptr<platform::ui::View> detailContainer_;
  std::shared_ptr<platform::ui::Label> lblName_;
  std::shared_ptr<platform::ui::Label> lblCheckInfo_;
  std::shared_ptr<platform::ui::View> divider_;
  std::shared_ptr<KWTouchableOpacity> themeChangeBtn_;
  std::shared_ptr<platform::ui::ImageView> themeChangeIcon_;
  std::shared_ptr<platform::ui::Label> themeChangeLbl_;
  KWChangeThemeBlock onChangeTheme_;
};

class KWMePhotoProfileElement : public RZElement, public RZElementDynamicHeight {
 public:
  static constexpr double kHeight = 113;
  explicit KWMePhotoProfileElement(KWScreenContext context = {}) : context_(std::move(context)) {}
  std::string className() const override { return "KWMePhotoProfileElement"; }
  const KWChangeThemeBlock& onChangeTheme() const { return onChangeTheme_; }
  void setOnChangeTheme(KWChangeThemeBlock block) { onChangeTheme_ = std::move(block); }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override { return kHeight; }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    auto copy = std::make_shared<KWMePhotoProfileElement>(context_);
    copy->onChangeTheme_ = onChangeTheme_;
    return copy;
  }

 private:
  KWScreenContext context_;
  KWChangeThemeBlock onChangeTheme_;
};

}  // namespace tolvan
