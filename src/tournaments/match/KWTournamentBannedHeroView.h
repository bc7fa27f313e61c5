#pragma once
// A hero a team banned: the hero's picture in grey under a diagonal strike
// (KWTournamentBannedHeroLine, top right to bottom left), in a thin grey
// frame with rounded corners. With no picture only the frame and the strike
// show.

#include <memory>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWTournamentBannedHeroLine : public platform::ui::View {
 public:
  KWTournamentBannedHeroLine();
  std::string className() const override { return "KWTournamentBannedHeroLine"; }
  void drawContent(platform::ui::DrawContext& ctx) const override;
};

class KWTournamentBannedHeroView : public platform::ui::View {
 public:
  KWTournamentBannedHeroView();
  std::string className() const override { return "KWTournamentBannedHeroView"; }
  platform::ui::ImageView& imageView() const { return *imageView_; }
  KWTournamentBannedHeroLine& line() const { return *line_; }
  // Shows a grey copy; null clears the picture.
  void setImage(const std::shared_ptr<platform::ui::Image>& image);
  std::shared_ptr<platform::ui::Image> image() const;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::ImageView> imageView_;
  std::shared_ptr<KWTournamentBannedHeroLine> line_;
};

}  // namespace tolvan
