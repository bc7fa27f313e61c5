/*
 * Sizes a leader-board picture for a table row and draws it in its frame. The element works out
 * the row's height and hands its picture to the cell, and the cell lays out the frame from the
 * same pictureSizeForWidth. Row height and frame agree because both use that function and
 * frameOutset; a change to margin, inset or border has to reach both sides.
 */
#include "tournaments/info/KWTournamentLeaderBoardElement.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::Size;

namespace {

using Element = KWTournamentLeaderBoardElement;

// The frame round the picture: its inset and a border of one device pixel.
double frameOutset() {
  return 2 * Element::kInset + 2 * KWTheme::pixel();
}

}  // namespace

KWTournamentLeaderBoardElementCell::KWTournamentLeaderBoardElementCell(platform::ui::TableViewCellStyle style,
                                                                       const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier),
      leaderBoardContainer_(std::make_shared<platform::ui::View>()),
      ivLeaderBoard_(std::make_shared<platform::ui::ImageView>()) {
  leaderBoardContainer_->layer()->setBorderWidth(KWTheme::pixel());
  leaderBoardContainer_->layer()->setBorderColor(platform::ui::Color::fromRGBHex(0x4884c5));
  leaderBoardContainer_->layer()->setCornerRadius(3);
  leaderBoardContainer_->setClipsToBounds(true);
  ivLeaderBoard_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  contentView().addSubview(leaderBoardContainer_);
  leaderBoardContainer_->addSubview(ivLeaderBoard_);
  // Comes last because it colours the finished cell; the frame's blue is set above and stays the
  // same in both themes.
  configureTheme();
}

void KWTournamentLeaderBoardElementCell::setLeaderBoard(std::shared_ptr<platform::ui::Image> image) {
  leaderBoard_ = std::move(image);
  ivLeaderBoard_->setImage(leaderBoard_);
  // The frame's width depends on the picture, so a cell given another one must be laid out again.
  setNeedsLayout();
}

void KWTournamentLeaderBoardElementCell::configureTheme() {
  RZElementCell::configureTheme();
  contentView().setBackgroundColor(kwAppThemeOf(this)->common()->bgColor());
}

void KWTournamentLeaderBoardElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  const Size picture = Element::pictureSizeForWidth(leaderBoard_.get(), b.width());
  const double inset = Element::kInset + KWTheme::pixel();
  // The frame hugs the picture but stays within the side margins; a row narrower than both margins
  // gives zero, not a negative width.
  const double width =
      std::min(picture.width + frameOutset(), std::max(0.0, b.width() - 2 * Element::kMargin));
  // Leaves the margin below the frame; in a row of the required height the rest is the picture
  // plus its frame.
  const double height = std::max(0.0, b.height() - Element::kMargin);
  leaderBoardContainer_->setFrame(Rect{(b.width() - width) / 2, 0, width, height});
  ivLeaderBoard_->setFrame(
      Rect{inset, inset, std::max(0.0, width - 2 * inset), std::max(0.0, height - 2 * inset)});
}

std::shared_ptr<KWTournamentLeaderBoardElement> KWTournamentLeaderBoardElement::initWithLeaderBoard(
    std::shared_ptr<platform::ui::Image> leaderBoard) {
  return std::make_shared<KWTournamentLeaderBoardElement>(std::move(leaderBoard));
}

// For a row of 375 and a pixel of half a point the room is 375 - 24 - 7 = 344: a 200 x 120 picture
// keeps its size, a 700 x 350 one becomes 344 x 172.
Size KWTournamentLeaderBoardElement::pictureSizeForWidth(const platform::ui::Image* image, double width) {
  if (!image) return {0, 0};
  const Size s = image->size();
  const double room = std::max(0.0, width - 2 * kMargin - frameOutset());
  // A width of zero returns here too, which keeps the division below from dividing by zero.
  if (s.width <= room || s.width <= 0) return s;
  return {room, room * (s.height / s.width)};
}

// With no picture the height is the bottom margin and the empty frame.
double KWTournamentLeaderBoardElement::requiredHeightForWidth(double width) {
  return pictureSizeForWidth(leaderBoard_.get(), width).height + kMargin + frameOutset();
}

std::shared_ptr<RZElementCell> KWTournamentLeaderBoardElement::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWTournamentLeaderBoardElementCell>(platform::ui::TableViewCellStyle::Default,
                                                                 reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWTournamentLeaderBoardElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  // A reused cell may hold another row's picture, so it is set each time, even when null.
  if (auto* own = dynamic_cast<KWTournamentLeaderBoardElementCell*>(cell.get()))
    own->setLeaderBoard(leaderBoard_);
  return cell;
}

}  // namespace tolvan
