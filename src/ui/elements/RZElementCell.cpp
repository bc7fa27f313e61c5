/*
 * Draws the parts that element rows share: two separator lines and an accessory at the right edge.
 * The row's configuration calls the setters, which store type, colours and blocks and update the
 * subviews; layoutSubviews later gives those subviews their frames. Accessory type and accessory
 * view share one width, so the setter called last decides it. Colours left unset are read from the
 * theme again in configureTheme, which also reloads the accessory image.
 */
#include "ui/elements/RZElementCell.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCell.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::ImageView;
using platform::ui::Rect;
using platform::ui::View;

namespace {
constexpr double kAccessoryImageWidth = 30;
constexpr double kAccessoryRightInset = 10;
constexpr double kSeparatorInset = 15;
}  // namespace

// Creates the subviews before the calls that touch them: setCellAccessorytype needs the image view
// and setBorderStyle needs both separators. Type 0 does not read the theme, so none is needed
// while the cell is being constructed.
RZElementCell::RZElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
  textLabel().setFont(KWTheme::fontOfSize(16));
  // The detail label may be null, so it is checked before use.
  if (auto* detail = detailTextLabel()) detail->setFont(KWTheme::fontOfSize(16));
  contentView().setBackgroundColor(Color::clear());
  setBackgroundColor(Color::clear());
  setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
  topSeperator_ = std::make_shared<View>();
  bottomSeperator_ = std::make_shared<View>();
  accessoryImageView_ = std::make_shared<ImageView>();
  accessoryImageView_->setContentMode(platform::ui::ContentMode::Center);
  setCellAccessorytype(0);
  cellAccessoryWidth_ = 0;
  contentView().addSubview(topSeperator_);
  contentView().addSubview(bottomSeperator_);
  contentView().addSubview(accessoryImageView_);
  setBorderStyle(2);
}

RZElementCell::~RZElementCell() = default;

void RZElementCell::registerWithTheme() {
  // Called from make once the shared pointer exists; the constructor runs before there is one to
  // pass on.
  kwRegisterThemeable(this, platform::sharedSelf(this));
}

double RZElementCell::seperatorHeight() {
  return KWTheme::pixel();
}

void RZElementCell::setAccessoryType(int64_t type) {
  setCellAccessorytype(type);
  // The platform's accessory is set to None whatever the type, so it is not drawn beside the
  // cell's own.
  TableViewCell::setAccessoryType(platform::ui::TableViewCellAccessoryType::None);
}

void RZElementCell::setCellAccessorytype(int64_t type) {
  cellAccessorytype_ = type;
  if (type == 0) {
    // Clearing the type removes only the image; a custom view still in place keeps its width
    // reserved.
    cellAccessoryWidth_ = cellAccessoryView_ ? cellAccessoryView_->frame().width() : 0;
    accessoryImageView_->setImage(nullptr);
    accessoryImageView_->setFrame({});
    return;
  }
  // Other values are stored, but the image and width stay as they were.
  if (type < 1 || type > 3) return;
  const auto& cellTheme = *kwAppThemeOf(this)->cell();
  cellAccessoryWidth_ = kAccessoryImageWidth;
  if (type == 1) {
    accessoryImageView_->setTintColor(cellTheme.colorDisclosureTint());
    accessoryImageView_->setImage(cellTheme.imgDisclosure());
  } else {
    // Drops the tint that an earlier disclosure image may have left on this view.
    accessoryImageView_->setTintColor(std::nullopt);
    accessoryImageView_->setImage(type == 2 ? cellTheme.imgDetailDisclosure() : cellTheme.imgCheckmark());
  }
  // The height is 0 until layoutSubviews sets the real frame. This method does not request a
  // layout, so callers have to.
  accessoryImageView_->setFrame({0, 0, kAccessoryImageWidth, 0});
}

void RZElementCell::setAccessoryView(std::shared_ptr<View> view) {
  // A row's accessory moves with the row from cell to cell: take it out
  // only when it is still in this cell.
  if (cellAccessoryView_ && cellAccessoryView_->superview() == &contentView()) {
    cellAccessoryView_->removeFromSuperview();
  }
  cellAccessoryView_ = std::move(view);
  if (cellAccessoryView_) {
    cellAccessoryWidth_ = cellAccessoryView_->frame().width();
    contentView().addSubview(cellAccessoryView_);
  } else {
    // Without a view the width falls back to the image's, so an image set earlier gets its 30
    // points again.
    cellAccessoryWidth_ = (cellAccessorytype_ >= 1 && cellAccessorytype_ <= 3) ? kAccessoryImageWidth : 0;
  }
  setNeedsLayout();
}

// Shows or hides the lines only; their frames are still set on layout. A value above 3 is stored
// but leaves both lines as they are.
void RZElementCell::setBorderStyle(uint32_t style) {
  borderStyle_ = style;
  switch (style) {
    case 0:
      topSeperator_->setHidden(true);
      bottomSeperator_->setHidden(true);
      break;
    case 1:
      topSeperator_->setHidden(false);
      bottomSeperator_->setHidden(true);
      break;
    case 2:
      topSeperator_->setHidden(true);
      bottomSeperator_->setHidden(false);
      break;
    case 3:
      topSeperator_->setHidden(false);
      bottomSeperator_->setHidden(false);
      break;
    default:
      break;
  }
}

void RZElementCell::setTopSeparatorColor(std::optional<Color> color) {
  // The optional is kept, not just the resolved colour, so that configureTheme can tell a row's
  // own colour from one that must follow the theme.
  topSeparatorColor_ = std::move(color);
  topSeperator_->setBackgroundColor(topSeparatorColor_ ? *topSeparatorColor_
                                                       : kwAppThemeOf(this)->common()->cellSeparatorColor());
}

void RZElementCell::setBottomSeparatorColor(std::optional<Color> color) {
  bottomSeparatorColor_ = std::move(color);
  bottomSeperator_->setBackgroundColor(
      bottomSeparatorColor_ ? *bottomSeparatorColor_ : kwAppThemeOf(this)->common()->cellSeparatorColor());
}

void RZElementCell::configureTheme() {
  // Setting the same type again fetches its image and tint from the current theme.
  setCellAccessorytype(cellAccessorytype_);
  // Both separators from one read of the theme: every row of every list
  // configures here.
  const auto separator = kwAppThemeOf(this)->common()->cellSeparatorColor();
  topSeperator_->setBackgroundColor(topSeparatorColor_.value_or(separator));
  bottomSeperator_->setBackgroundColor(bottomSeparatorColor_.value_or(separator));
  setNeedsLayout();
}

void RZElementCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  View& content = contentView();
  const double w = content.frame().width();
  const double h = content.frame().height();
  // For a custom view this width only decides whether it is placed; its position comes from its
  // own bounds.
  if (cellAccessoryWidth_ > 0) {
    const double right = w - kAccessoryRightInset;
    if (cellAccessoryView_) {
      // With a content width of 375 the right limit is 365, so a view 40 wide is centred at x 345
      // and keeps its size.
      cellAccessoryView_->setCenter({right - cellAccessoryView_->bounds().width() / 2, h / 2});
      content.bringSubviewToFront(cellAccessoryView_.get());
    } else {
      accessoryImageView_->setFrame({right - cellAccessoryWidth_, 0, cellAccessoryWidth_, h});
      content.bringSubviewToFront(accessoryImageView_.get());
    }
  }
  if (auto* detail = detailTextLabel()) {
    Rect f = detail->frame();
    // Moves the left edge to 120 and keeps the right edge: x 100 with width 200 becomes x 120 with
    // width 180.
    if (f.x() <= 120) {
      const double cut = 120 - f.x();
      detail->setFrame({120, f.y(), f.width() - cut, f.height()});
    }
  }
  const double t = seperatorHeight();
  if (layoutTopSeperator_) {
    layoutTopSeperator_(content.bounds(), *topSeperator_);
  } else {
    // Inset on both sides: a cell 375 wide gets a line of 345 starting at 15.
    topSeperator_->setFrame({kSeparatorInset, 0, bounds().width() - 2 * kSeparatorInset, t});
  }
  if (layoutBottomSeperator_) {
    layoutBottomSeperator_(content.bounds(), *bottomSeperator_);
  } else {
    bottomSeperator_->setFrame({kSeparatorInset, h - t, bounds().width() - 2 * kSeparatorInset, t});
  }
  // Raised after the accessory, so the lines stay on top where they overlap.
  content.bringSubviewToFront(topSeperator_.get());
  content.bringSubviewToFront(bottomSeperator_.get());
}

}  // namespace tolvan
