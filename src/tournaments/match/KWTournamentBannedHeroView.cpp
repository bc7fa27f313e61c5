/*
 * Shows a picture in grey inside a thin rounded border, with a diagonal line struck across it.
 * setImage hands a greyscale version to the image view, and the line is a separate transparent
 * view on top; each layout gives both the full bounds.
 */
#include "tournaments/match/KWTournamentBannedHeroView.h"

#include "platform/ui/DrawContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "util/ui/ImageSampling.h"

namespace tolvan {

namespace {
const platform::ui::Color kStrikeGrey = platform::ui::Color::fromRGBHex(0x8a9095);
}

KWTournamentBannedHeroLine::KWTournamentBannedHeroLine() {
  setBackgroundColor(platform::ui::Color::clear());
  setUserInteractionEnabled(false);
}

void KWTournamentBannedHeroLine::drawContent(platform::ui::DrawContext& ctx) const {
  View::drawContent(ctx);
  const auto b = bounds();
  cairo_t* cr = ctx.cairo();
  cairo_save(cr);
  ctx.setColor(kStrikeGrey);
  cairo_set_line_width(cr, 1);
  // Runs from the top right corner to the bottom left: a 40 x 20 view gets a line from (40, 0) to
  // (0, 20).
  cairo_move_to(cr, b.maxX(), 0);
  cairo_line_to(cr, 0, b.maxY());
  cairo_stroke(cr);
  cairo_restore(cr);
}

KWTournamentBannedHeroView::KWTournamentBannedHeroView()
    : imageView_(std::make_shared<platform::ui::ImageView>()),
      line_(std::make_shared<KWTournamentBannedHeroLine>()) {
  layer()->setBorderColor(kStrikeGrey);
  layer()->setBorderWidth(1);
  layer()->setCornerRadius(2.5);
  setClipsToBounds(true);
  imageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  addSubview(imageView_);
  addSubview(line_);
}

// The image passed in is not kept: image() returns the grey version. A null image clears the
// picture but leaves the line.
void KWTournamentBannedHeroView::setImage(const std::shared_ptr<platform::ui::Image>& image) {
  imageView_->setImage(image ? kw_greyscaleImage(*image) : nullptr);
  line_->setNeedsDisplay();
}

std::shared_ptr<platform::ui::Image> KWTournamentBannedHeroView::image() const {
  return imageView_->image();
}

void KWTournamentBannedHeroView::layoutSubviews() {
  View::layoutSubviews();
  imageView_->setFrame(bounds());
  line_->setFrame(bounds());
}

}  // namespace tolvan
