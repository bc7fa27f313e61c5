/*
 * Fills, lays out and measures the label row. updateWithTitle stores the content, starts a load
 * for a URL icon, picks cellType_ and asks for a layout; layoutSubviews then switches on cellType_
 * to set the frames. requiredHeightForWidth puts a measurement's values into one shared cell, runs
 * that same layout and reads the lowest edge, so a change to the frames carries over to the
 * measured height. Cells are reused, which is why an update also resets the image, the tint and
 * the hidden flags.
 */
#include "ui/elements/KWLabelElementCell.h"

#include <algorithm>
#include <limits>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/webimage/WebImageManager.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWCustomBadge.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Label;
using platform::ui::LineBreakMode;
using platform::ui::Rect;
using platform::ui::View;

namespace {
// Stands for unlimited height when text is measured against a width.
constexpr double kBig = std::numeric_limits<double>::max();
constexpr double kRedDotSide = 7;
// Space between title and subtitle, and the amount added to an accessory's width when room is kept
// for it.
constexpr double kGap = 10;

// The label's own line limit applies here: a title limited to one line measures one line high,
// however long it is.
double fitHeight(const Label& label, double width) {
  return label.sizeThatFits({width, kBig}).height;
}
// A label drops the layouts it has made whenever its break mode is set, so
// the mode is set only when it changes: the layout just measured is then
// the one drawn.
void setBreakMode(Label& label, LineBreakMode mode) {
  if (label.lineBreakMode() != mode) label.setLineBreakMode(mode);
}
}  // namespace

// cellType_ is still 0 after this, so a layout before the first update places the red dot but none
// of the labels or the icon. The dot is added last and so is drawn above the other three views.
KWLabelElementCell::KWLabelElementCell(platform::ui::TableViewCellStyle style,
                                       const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier),
      titleFont_(KWTheme::fontOfSize(15)),
      subTitleFont_(KWTheme::fontOfSize(14)) {
  titleLabel_ = std::make_shared<Label>();
  titleLabel_->setTextAlignment(platform::ui::TextAlignment::Left);
  titleLabel_->setNumberOfLines(0);
  titleLabel_->setLineBreakMode(LineBreakMode::WordWrap);
  titleLabel_->setFont(titleFont_);
  subTitleLabel_ = std::make_shared<Label>();
  subTitleLabel_->setTextAlignment(platform::ui::TextAlignment::Right);
  subTitleLabel_->setNumberOfLines(0);
  subTitleLabel_->setLineBreakMode(LineBreakMode::WordWrap);
  subTitleLabel_->setFont(subTitleFont_);
  cellImageView_ = std::make_shared<platform::ui::ImageView>();
  cellImageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  redDot_ = KWCustomBadge::create({0, 0, kRedDotSide, kRedDotSide}, 2);
  contentView().addSubview(titleLabel_);
  contentView().addSubview(subTitleLabel_);
  contentView().addSubview(cellImageView_);
  contentView().addSubview(redDot_);
}

KWLabelElementCell::~KWLabelElementCell() = default;

// Runs in each update and again when the theme changes, so theme colours are looked up anew
// instead of being kept. A colour set by the row wins over the theme's. The base class goes first,
// so that these colours stand where both touch the same view.
void KWLabelElementCell::configureTheme() {
  RZElementCell::configureTheme();
  const auto& common = *kwAppThemeOf(this)->common();
  contentView().setBackgroundColor(cellBackgroundColor_.value_or(Color::clear()));
  titleLabel_->setTextColor(titleColor_.value_or(common.primaryTextColor()));
  subTitleLabel_->setTextColor(subTitleColor_.value_or(common.primaryLighterTextColor()));
}

// Nullopt has to undo both clipping and radius, since a reused cell may still carry them from a
// rounded icon.
void KWLabelElementCell::setCornerRadius(std::optional<double> r) {
  cornerRadius_ = r;
  cellImageView_->setClipsToBounds(r.has_value());
  cellImageView_->layer()->setCornerRadius(r.value_or(0));
}

// Template mode paints the image's shape in the tint colour. The other branch clears the tint left
// by an earlier row, and with a null image it empties the view.
void KWLabelElementCell::showIconImage(const std::shared_ptr<platform::ui::Image>& image) {
  if (iconApplyTint_ && image) {
    cellImageView_->setImage(image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate));
    cellImageView_->setTintColor(iconTintColor_);
  } else {
    cellImageView_->setImage(image);
    cellImageView_->setTintColor(std::nullopt);
  }
}

void KWLabelElementCell::updateWithTitle(std::optional<platform::ui::AttributedString> title,
                                         std::optional<platform::ui::AttributedString> subTitle,
                                         const KWElementIcon& image) {
  // Taken before the move, so that later lines do not depend on a moved-from value.
  const bool hasSubtitle = subTitle.has_value();
  titleLabel_->setAttributedText(std::move(title));
  // The strings the row builds carry no font of their own, so the label's font decides their size.
  titleLabel_->setFont(titleFont_);
  titleLabel_->setTextAlignment(titleAlignment_);
  subTitleLabel_->setAttributedText(std::move(subTitle));
  subTitleLabel_->setFont(subTitleFont_);

  image_ = image;
  // The placeholder goes in first, so that a reused cell does not show its last icon while a load
  // runs or after it fails.
  cellImageView_->setImage(placeholder_);
  cellImageView_->setTintColor(std::nullopt);
  // An image wins over a URL when an icon holds both.
  if (image.image) {
    showIconImage(image.image);
  } else if (image.url) {
    std::weak_ptr<KWLabelElementCell> weak = platform::weakSelf(this);
    // Copied, because the callback can outlive the icon that the parameter refers to.
    const auto url = *image.url;
    platform::webimage::WebImageManager::shared()->loadImage(
        url, platform::webimage::WebImageRetryFailed,
        [weak, url](const std::shared_ptr<platform::ui::Image>& loaded, const auto&, auto, const auto&) {
          auto cell = weak.lock();
          // The cell may show another row's icon by now.
          if (!cell || !loaded || cell->image_.url != url) return;
          // Tinting follows the cell's settings at the time the image arrives, not those at the
          // start of the load.
          cell->showIconImage(loaded);
        });
  }
  cellImageView_->setHidden(image.isNil());
  subTitleLabel_->setHidden(!hasSubtitle);
  // Gives 1 for a title alone, 2 with an icon, 3 with a subtitle and 4 with both; title and icon
  // make 4 - 2 - 0 = 2.
  cellType_ = 4 - 2 * (hasSubtitle ? 0 : 1) - (image.isNil() ? 1 : 0);
  configureTheme();
  setNeedsLayout();
}

// Text that takes one line is cut with an ellipsis if it is too wide; text on several lines keeps
// word wrapping. Both heights come from the same label's metrics, which is what lets them be
// compared with ==.
void KWLabelElementCell::truncateWhenSingle(Label& label, double width, double usedHeight) const {
  const double oneLine = label.textRectForBounds({0, 0, width, kBig}, 1).height();
  setBreakMode(label, oneLine == usedHeight ? LineBreakMode::TruncateTail : LineBreakMode::WordWrap);
}

// A one-line subtitle shrinks to its text and sits against rightEdge, leaving the rest to the
// title; a wrapped one takes the full share s. With rightEdge 360, a text 14 wide starts at 346,
// while a wrapped one with s = 167.5 starts at 192.5.
void KWLabelElementCell::placeSubtitle(double rightEdge, double s, double top) {
  subTitleLabel_->setPreferredMaxLayoutWidth(s);
  const Rect one = subTitleLabel_->textRectForBounds({0, 0, s, kBig}, 1);
  const double f = fitHeight(*subTitleLabel_, s);
  if (one.height() == f) {
    const double w = std::min(one.width(), s);
    subTitleLabel_->setFrame({rightEdge - w, top, w, one.height()});
    setBreakMode(*subTitleLabel_, LineBreakMode::TruncateTail);
  } else {
    subTitleLabel_->setFrame({rightEdge - s, top, s, f});
    setBreakMode(*subTitleLabel_, LineBreakMode::WordWrap);
  }
}

void KWLabelElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto& p = cellContentPadding_;
  const double w = contentView().frame().width();
  // q is the strip kept free at the right, x the right edge of the text and a the width left for
  // it. At width 375 with insets of 15, a plain row has q = 15 and a = 345, a 30-point accessory
  // gives q = 40 and a = 320, and a red dot alone gives q = 15 + 7 + 15 = 37 and a = 323.
  double q = cellAccessoryWidth() > 0 ? cellAccessoryWidth() + kGap : p.right;
  if (!redDot_->isHidden()) q += kRedDotSide + p.right;
  const double x = w - q;
  const double a = x - p.left;
  const double g = iconRightPadding_.value_or(p.left);
  // Moves a label vertically and keeps its size and horizontal place.
  auto centreOnIcon = [&](Label& label) {
    auto f = label.frame();
    label.setCenter({f.midX(), cellImageView_->frame().midY()});
  };
  switch (cellType_) {
    case 1: {
      titleLabel_->setPreferredMaxLayoutWidth(a);
      const double h = fitHeight(*titleLabel_, a);
      titleLabel_->setFrame({p.left, p.top, a, h});
      truncateWhenSingle(*titleLabel_, a, h);
      // Empty frames clear the places a reused cell may have kept from another layout.
      cellImageView_->setFrame({});
      subTitleLabel_->setFrame({});
      break;
    }
    case 2: {
      cellImageView_->setFrame({p.left, p.top, iconSize_, iconSize_});
      // With the defaults at width 375, t = 345 - 15 - 25 = 305 and the title starts at 15 + 25 +
      // 15 = 55.
      const double t = a - g - iconSize_;
      titleLabel_->setPreferredMaxLayoutWidth(t);
      const double h = titleLabel_->textRectForBounds({0, 0, t, kBig}, titleLabel_->numberOfLines()).height();
      titleLabel_->setFrame({cellImageView_->frame().maxX() + g, p.top, t, h});
      // A title at least as high as the icon stays at the top padding and grows downwards.
      if (h < iconSize_) centreOnIcon(*titleLabel_);
      truncateWhenSingle(*titleLabel_, t, h);
      subTitleLabel_->setFrame({});
      break;
    }
    case 3: {
      // The subtitle may take up to half of what the gap leaves, here (345 - 10) / 2 = 167.5.
      const double s = (a - kGap) / 2;
      placeSubtitle(x, s, p.top);
      // The subtitle is placed first because the title takes the width up to it: with the subtitle
      // at 346, t = 346 - 15 - 10 = 321.
      const double t = subTitleLabel_->frame().minX() - p.left - kGap;
      titleLabel_->setPreferredMaxLayoutWidth(t);
      const double h = fitHeight(*titleLabel_, t);
      titleLabel_->setFrame({p.left, p.top, t, h});
      truncateWhenSingle(*titleLabel_, t, h);
      cellImageView_->setFrame({});
      break;
    }
    case 4: {
      cellImageView_->setFrame({p.left, p.top, iconSize_, iconSize_});
      // The icon and its padding come off before the halving: (345 - 15 - 25 - 10) / 2 = 147.5.
      const double s = (a - g - iconSize_ - kGap) / 2;
      placeSubtitle(x, s, p.top);
      if (fitHeight(*subTitleLabel_, s) < iconSize_) centreOnIcon(*subTitleLabel_);
      const double left = cellImageView_->frame().maxX() + g;
      const double t = subTitleLabel_->frame().minX() - kGap - left;
      titleLabel_->setPreferredMaxLayoutWidth(t);
      const double h = fitHeight(*titleLabel_, t);
      titleLabel_->setFrame({left, p.top, t, h});
      truncateWhenSingle(*titleLabel_, t, h);
      if (h < iconSize_) centreOnIcon(*titleLabel_);
      break;
    }
    default:
      break;
  }
  // The dot's right edge meets the space kept for the accessory, or the right inset if there is
  // none. With w = 375 and q = 37 it runs from 353 to 360.
  redDot_->setFrame(
      {w - q + p.right, contentView().frame().height() / 2 - kRedDotSide / 2, kRedDotSide, kRedDotSide});
}

// One cell serves all measurements, so each must set every value that affects the height; one left
// out would carry over from the row measured before.
KWLabelElementCell& KWLabelElementCell::sizingCell() {
  // Lives for the process; measuring never needs theme switches.
  static const std::shared_ptr<KWLabelElementCell> cell =
      std::make_shared<KWLabelElementCell>(platform::ui::TableViewCellStyle::Default, "");
  return *cell;
}

bool KWLabelMeasure::measuresLike(const KWLabelMeasure& o) const {
  // Rows with and without an accessory are told apart first, so the next line reads frames only
  // when both views exist.
  if (bool(cellAccessoryView) != bool(o.cellAccessoryView)) return false;
  if (cellAccessoryView && cellAccessoryView->frame().size != o.cellAccessoryView->frame().size) return false;
  return hasImage == o.hasImage && hasNextPage == o.hasNextPage && cellPadding == o.cellPadding &&
         iconSize == o.iconSize && cellAccessoryType == o.cellAccessoryType &&
         titleNumberOfLines == o.titleNumberOfLines && subtitleNumberOfLines == o.subtitleNumberOfLines &&
         redDotBadge == o.redDotBadge && iconRightPadding == o.iconRightPadding && titleFont == o.titleFont &&
         subTitleFont == o.subTitleFont && title == o.title && subTitle == o.subTitle;
}

double KWLabelElementCell::requiredHeightForWidth(double width, const KWLabelMeasure& m) {
  auto& cell = sizingCell();
  // A next page takes the disclosure accessory, whatever type the row has set.
  cell.setAccessoryType(m.hasNextPage ? 1 : m.cellAccessoryType);
  cell.setIconRightPadding(m.iconRightPadding);
  cell.setCellContentPadding(m.cellPadding);
  cell.setIconSize(m.iconSize);
  std::shared_ptr<View> blank;
  // A blank view of the same frame keeps the same width free, while the row's real accessory stays
  // out of the sizing cell.
  if (m.cellAccessoryView) blank = std::make_shared<View>(m.cellAccessoryView->frame());
  cell.setAccessoryView(blank);
  // The 44 is provisional: this layout reads the content height only to place the red dot, which
  // does not count towards the result.
  cell.setFrame({0, 0, width, 44});
  cell.cellImageView_->setHidden(!m.hasImage);
  cell.subTitleLabel_->setHidden(!m.subTitle);
  // Must follow the numbering in updateWithTitle, or a row is measured in another layout than the
  // one drawn.
  cell.cellType_ = 4 - 2 * (m.subTitle ? 0 : 1) - (m.hasImage ? 0 : 1);
  cell.titleLabel_->setAttributedText(m.title);
  cell.titleLabel_->setFont(m.titleFont);
  cell.titleLabel_->setNumberOfLines(m.titleNumberOfLines);
  cell.subTitleLabel_->setAttributedText(m.subTitle);
  cell.subTitleLabel_->setFont(m.subTitleFont);
  cell.subTitleLabel_->setNumberOfLines(m.subtitleNumberOfLines);
  cell.redDot_->setBadgeCount(m.redDotBadge);
  // Two rows of the same width leave the frame unchanged, so the layout is requested explicitly.
  cell.setNeedsLayout();
  cell.layoutIfNeeded();
  // Frames start at the top padding, so the lowest edge already includes it and only the bottom
  // padding is added. In a row with an icon, a 15-high title centred on it ends at 30 and the icon
  // at 35, which gives 35 + 10 = 45.
  double bottom = cell.titleLabel_->frame().maxY();
  if (cell.cellType_ == 2 || cell.cellType_ == 4)
    bottom = std::max(bottom, cell.cellImageView_->frame().maxY());
  if (cell.cellType_ == 3 || cell.cellType_ == 4)
    bottom = std::max(bottom, cell.subTitleLabel_->frame().maxY());
  return m.cellPadding.bottom + bottom;
}

}  // namespace tolvan
