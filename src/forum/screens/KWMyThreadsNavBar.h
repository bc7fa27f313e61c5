#pragma once
// The my-threads screen's own top bar: a strip behind the status bar, then
// the back button, the centred title and a right button titled for the
// mode ("Select" in list mode, "Cancel" in select mode).

#include <cstdint>
#include <memory>

#include "forum/screens/KWMyThreadsMode.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWLayoutableButton;

class KWMyThreadsNavBar : public platform::ui::View, public KWThemeable {
 public:
  static constexpr const char* kBackButtonID = "KWMyThreadsNavBar.back";
  static constexpr const char* kRightButtonID = "KWMyThreadsNavBar.right";

  static std::shared_ptr<KWMyThreadsNavBar> create(const std::string& title);
  KWMyThreadsNavBar();
  std::string className() const override { return "KWMyThreadsNavBar"; }

  uint32_t mode() const { return mode_; }
  void setMode(uint32_t mode);
  void configureTheme() override;
  void layoutSubviews() override;

  KWLayoutableButton& backBtn() const { return *backBtn_; }
  platform::ui::Label& titleLabel() const { return *titleLabel_; }
  platform::ui::Button& rightBtn() const { return *rightBtn_; }

 private:
  uint32_t mode_ = KWMyThreadsModeList;
  double statusBarHeight_ = 20;
  std::shared_ptr<platform::ui::View> statusBarOverlay_;
  std::shared_ptr<platform::ui::View> contentView_;
  std::shared_ptr<KWLayoutableButton> backBtn_;
  std::shared_ptr<platform::ui::Label> titleLabel_;
  std::shared_ptr<platform::ui::Button> rightBtn_;
};

}  // namespace tolvan
