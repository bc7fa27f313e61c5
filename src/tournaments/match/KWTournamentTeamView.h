#pragma once
// One team of a match header: its round icon and its name, in the large
// form (icon 61 points above the name, white text) or the small one (a
// 20-point icon beside the name in the theme's text colour; the left team
// reads name then icon, the right team icon then name, so both icons sit
// towards the middle). The owner may hand a new config on every scroll step:
// one equal to the current does nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

class KWRoundIconView;

struct KWTournamentTeamViewConfig {
  // 0 maximized, 1 minimized; any other value colours and lays out nothing.
  uint32_t mode = 0;
  bool leftToRight = true;
  static KWTournamentTeamViewConfig initWithLR(bool leftToRight, uint32_t mode) {
    return {mode, leftToRight};
  }
  bool operator==(const KWTournamentTeamViewConfig&) const = default;
};

class KWTournamentTeamView : public platform::ui::View {
 public:
  static constexpr double kIconDimension = 61;
  static constexpr double kIconPadding = 3;
  static constexpr double kNameGap = 13;
  static constexpr double kSmallIcon = 20;
  static constexpr double kSmallGap = 10;
  static constexpr const char* kPlaceholderName = "TBD";

  KWTournamentTeamView();
  std::string className() const override { return "KWTournamentTeamView"; }

  const std::shared_ptr<KWRoundIconView>& iconView() const { return iconView_; }
  platform::ui::View& nameWinCntr() const { return *nameWinCntr_; }
  platform::ui::Label& nameLbl() const { return *nameLbl_; }
  bool isWinner() const { return isWinner_; }
  void setIsWinner(bool winner) { isWinner_ = winner; }
  const std::string& name() const { return name_; }
  void setName(const std::string& name);
  const std::string& iconURL() const { return iconURL_; }
  void setIconURL(const std::string& url);
  const KWTournamentTeamViewConfig& config() const { return config_; }
  void setConfig(const KWTournamentTeamViewConfig& config);
  // How many times a config change laid the view out anew (equal configs do not).
  int layoutChanges() const { return layoutChanges_; }

  // The size the current form needs: large, the icon over the name; small,
  // the name beside the icon.
  platform::ui::Size intrinsicContentSize() const override;
  void layoutSubviews() override;

 private:
  void configureConstraints();

  std::shared_ptr<KWRoundIconView> iconView_;
  std::shared_ptr<platform::ui::View> nameWinCntr_;
  std::shared_ptr<platform::ui::Label> nameLbl_;
  bool isWinner_ = false;
  std::string name_;
  std::string iconURL_;
  KWTournamentTeamViewConfig config_;
  int layoutChanges_ = 0;
};

}  // namespace tolvan
