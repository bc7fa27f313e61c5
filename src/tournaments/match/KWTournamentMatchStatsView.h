#pragma once
// Statistics in a team's colour: one icon with its number
// (KWTournamentMatchStatsIndividualView: an 8-point icon tinted by the
// colour, the number 5 points after it) and kills, deaths and assists side
// by side, 10 points apart (KWTournamentMatchStatsView). Counts show as
// plain decimal integers.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace tolvan {

class KWTournamentMatchStatsIndividualView : public platform::ui::View {
 public:
  static constexpr double kIconSide = 8;
  static constexpr double kGap = 5;
  // The icon is drawn as a template, tinted by the colour.
  explicit KWTournamentMatchStatsIndividualView(const std::string& iconName);
  std::string className() const override { return "KWTournamentMatchStatsIndividualView"; }
  platform::ui::ImageView& icon() const { return *icon_; }
  platform::ui::Label& statLbl() const { return *statLbl_; }
  const platform::ui::Color& color() const { return color_; }
  void setColor(const platform::ui::Color& color);
  void setText(const std::string& text);
  platform::ui::Size intrinsicContentSize() const override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::ImageView> icon_;
  std::shared_ptr<platform::ui::Label> statLbl_;
  platform::ui::Color color_;
};

class KWTournamentMatchStatsView : public platform::ui::View {
 public:
  static constexpr double kGap = 10;
  KWTournamentMatchStatsView();
  std::string className() const override { return "KWTournamentMatchStatsView"; }
  KWTournamentMatchStatsIndividualView& kills() const { return *kills_; }
  KWTournamentMatchStatsIndividualView& deaths() const { return *deaths_; }
  KWTournamentMatchStatsIndividualView& assists() const { return *assists_; }
  const platform::ui::Color& color() const { return color_; }
  void setColor(const platform::ui::Color& color);
  int64_t killsCount() const { return killsCount_; }
  int64_t deathsCount() const { return deathsCount_; }
  int64_t assistsCount() const { return assistsCount_; }
  void setKillsCount(int64_t count);
  void setDeathsCount(int64_t count);
  void setAssistsCount(int64_t count);
  platform::ui::Size intrinsicContentSize() const override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<KWTournamentMatchStatsIndividualView> kills_, deaths_, assists_;
  platform::ui::Color color_;
  int64_t killsCount_ = 0, deathsCount_ = 0, assistsCount_ = 0;
};

}  // namespace tolvan
