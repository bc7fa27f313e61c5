/*
 * Draws a portrait with a coloured frame and a level on a disc in its lower right corner. setColor
 * paints the frame and the disc together, and setLevel asks for a new layout because the label's
 * width follows its text.
 */
#include "tournaments/match/KWTournamentMatchCharacterAvatar.h"

#include <algorithm>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "tournaments/match/KWTournamentMatchLook.h"

namespace tolvan {

using platform::ui::Rect;

KWTournamentMatchCharacterAvatar::KWTournamentMatchCharacterAvatar()
    : avatarView_(std::make_shared<platform::ui::ImageView>()),
      levelLblCntr_(std::make_shared<platform::ui::View>()),
      levelLbl_(kwTournamentLabel(12)) {
  // Cuts off the parts of the disc that layoutSubviews places beyond the portrait's edges.
  setClipsToBounds(true);
  layer()->setCornerRadius(2);
  layer()->setBorderWidth(1.5);
  avatarView_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  levelLblCntr_->layer()->setCornerRadius(kBadgeSide / 2);
  levelLblCntr_->setClipsToBounds(true);
  levelLbl_->setTextColor(platform::ui::Color::whiteColor());
  levelLbl_->setTextAlignment(platform::ui::TextAlignment::Right);
  addSubview(avatarView_);
  addSubview(levelLblCntr_);
  // Added last, to lie over the disc, and to the portrait itself, so its frame is in the
  // portrait's coordinates and the disc doesn't clip it.
  addSubview(levelLbl_);
  // Goes through setColor so that color_, the frame and the disc agree from the start.
  setColor(platform::ui::Color::fromRGBHex(0x319dff));
}

void KWTournamentMatchCharacterAvatar::setColor(const platform::ui::Color& color) {
  color_ = color;
  layer()->setBorderColor(color);
  levelLblCntr_->setBackgroundColor(color);
}

void KWTournamentMatchCharacterAvatar::setLevel(const std::string& level) {
  level_ = level;
  levelLbl_->setText(level);
  setNeedsLayout();
}

std::shared_ptr<platform::ui::Image> KWTournamentMatchCharacterAvatar::image() const {
  return avatarView_->image();
}

void KWTournamentMatchCharacterAvatar::setImage(std::shared_ptr<platform::ui::Image> image) {
  avatarView_->setImage(std::move(image));
}

void KWTournamentMatchCharacterAvatar::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  avatarView_->setFrame(b);
  // The disc's centre on the portrait's bottom edge, its right half beyond
  // the portrait's right edge, so the level reads in the lower right corner.
  levelLblCntr_->setFrame(
      Rect{b.width() - kBadgeSide * 0.75, b.height() - kBadgeSide / 2, kBadgeSide, kBadgeSide});
  // The level ends 2 points inside the right edge and may not start before 4 points into the disc.
  // In a 35-point portrait the disc starts at 35 - 22.5 = 12.5, so the text has 33 - 16.5 = 16.5
  // points at most; an 8-point text starts at 25.
  const auto s = kwTournamentNaturalSize(*levelLbl_);
  const double minX = levelLblCntr_->frame().minX() + 4;
  const double w = std::min(s.width, std::max(0.0, b.width() - 2 - minX));
  levelLbl_->setFrame(Rect{b.width() - 2 - w, b.height() - s.height + 1, w, s.height});
}

}  // namespace tolvan
