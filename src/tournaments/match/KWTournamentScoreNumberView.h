#pragma once
// A score as a split number card: a white number on a half-transparent dark
// tile with rounded corners, cut across its middle by a 2-point clear band.

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

class KWTournamentScoreNumberView : public platform::ui::View {
 public:
  KWTournamentScoreNumberView();
  std::string className() const override { return "KWTournamentScoreNumberView"; }
  const std::string& score() const { return score_; }
  void setScore(const std::string& score);
  platform::ui::Label& scoreLbl() const { return *scoreLbl_; }
  const platform::ui::Color& fillColor() const { return fillColor_; }
  platform::ui::Size intrinsicContentSize() const override;
  void layoutSubviews() override;
  void drawContent(platform::ui::DrawContext& ctx) const override;

 private:
  std::string score_;
  std::shared_ptr<platform::ui::Label> scoreLbl_;
  platform::ui::Color fillColor_;
};

}  // namespace tolvan
