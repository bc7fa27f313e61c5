/*
 * Turns rank data into pictures and labels, then places them by their natural sizes. Each view
 * builds its subviews once in its constructor; a host asks heightForWidth() for the height, sizes
 * the view, and layoutSubviews() sets the frames. The two methods repeat the same margins as
 * separate sums, so a margin changed in one has to change in the other. A picture that is missing
 * counts as zero by zero and the layout closes up around it.
 */
#include "forumv2/profile/ForumProfileRankContentViews.h"

#include "ui/KWScreenLooks.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWColorAdditions.h"
#include "ui/views/KWScale.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::ImageView;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::Size;

namespace {

// A missing name, an empty one or an unknown picture gives an image view without an image, not a
// null pointer, so callers can use the result unchecked.
std::shared_ptr<ImageView> pictureView(const std::optional<std::string>& name, bool mirrored = false) {
  auto view = std::make_shared<ImageView>();
  auto image = name && !name->empty() ? platform::ui::ImageAssets::shared().named(*name) : nullptr;
  // The mirrored copy is the same asset with another orientation, so one divider picture serves
  // both sides.
  if (image && mirrored) image = image->withOrientation(platform::ui::ImageOrientation::UpMirrored);
  view->setImage(std::move(image));
  return view;
}

Size forumProfileRankContentViewsImageSize(const ImageView& v) {
  return v.image() ? v.image()->size() : Size{};
}

// The huge limits leave the text unconstrained, so this is its natural size; callers clamp or
// shrink it themselves.
Size forumProfileRankContentViewsFit(const Label& l) {
  return l.sizeThatFits(Size{1e6, 1e6});
}

std::shared_ptr<Label> titleLabel(const std::string& phrase, const Color& color) {
  auto label = std::make_shared<Label>();
  label->setFont(KWTheme::fontOfSize(18));
  label->setTextColor(color);
  label->setTextAlignment(platform::ui::TextAlignment::Center);
  label->setText(kwPhraseOf(label.get(), phrase));
  return label;
}

}  // namespace

RankContentView::RankContentView(const ForumProfileRankInfo& entry) {
  const auto& look = entry.rankUIAssets;
  ivHalo_ = pictureView(look.badgeHaloURL);
  ivShadow_ = pictureView(look.badgeShadowURL);
  ivBadge_ = pictureView(look.badgeURL);
  lblTitle_ = titleLabel(entry.rankInfo.title, Color::white(1, 0.6));
  ivRight_ = pictureView(look.popupBannerDivider);
  ivLeft_ = pictureView(look.popupBannerDivider, true);
  // The order of adding is the stacking order: halo, shadow, badge, then the title, which has to
  // come later because it overlaps the badge's bottom edge.
  for (const auto& v : {ivHalo_, ivShadow_, ivBadge_}) addSubview(v);
  addSubview(lblTitle_);
  addSubview(ivRight_);
  addSubview(ivLeft_);
}

Size RankContentView::haloBox() const {
  return ivHalo_->image() ? forumProfileRankContentViewsImageSize(*ivHalo_)
                          : forumProfileRankContentViewsImageSize(*ivBadge_);
}

// The width plays no part because nothing wraps. With a halo 120 high, a badge 80 high and a title
// 22 high, the badge ends at 24 + 60 + 40 = 124 and the height is 124 - 12 + 22 + 24 = 158.
double RankContentView::heightForWidth(double) const {
  const Size halo = haloBox();
  const Size badge = forumProfileRankContentViewsImageSize(*ivBadge_);
  const double badgeBottom = 24 + halo.height / 2 + badge.height / 2;
  return badgeBottom - 12 + forumProfileRankContentViewsFit(*lblTitle_).height + 24;
}

void RankContentView::layoutSubviews() {
  View::layoutSubviews();
  const double W = bounds().width();
  const Size halo = haloBox();
  const Size badge = forumProfileRankContentViewsImageSize(*ivBadge_);
  ivHalo_->setFrame(Rect{(W - halo.width) / 2, 24, halo.width, halo.height});
  const double cx = W / 2, cy = 24 + halo.height / 2;
  ivBadge_->setFrame(Rect{cx - badge.width / 2, cy - badge.height / 2, badge.width, badge.height});
  // The shadow takes the badge's frame whatever the size of its own picture.
  ivShadow_->setFrame(ivBadge_->frame());
  const Size title = forumProfileRankContentViewsFit(*lblTitle_);
  // A title wider than the view is cut to its width, which pushes the dividers past both edges.
  const double titleW = std::min(title.width, W);
  lblTitle_->setFrame(Rect{(W - titleW) / 2, ivBadge_->frame().maxY() - 12, titleW, title.height});
  const Size divider = forumProfileRankContentViewsImageSize(*ivRight_);
  const double midY = lblTitle_->frame().midY();
  ivRight_->setFrame(
      Rect{lblTitle_->frame().maxX() + 7, midY - divider.height / 2, divider.width, divider.height});
  // Measured with the right divider's size, so the pair stays symmetric. A title from 100 to 200
  // with dividers 20 wide puts the right one at 207 and the left one at 73.
  ivLeft_->setFrame(Rect{lblTitle_->frame().x() - 7 - divider.width, midY - divider.height / 2, divider.width,
                         divider.height});
}

RankBadgeView::RankBadgeView(const ForumProfileRankInfo& entry) {
  ivBadge_ = pictureView(entry.rankUIAssets.badgeURL);
  ivBadge_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  lblTitle_ = std::make_shared<Label>();
  lblTitle_->setText(kwPhraseOf(this, entry.rankInfo.title));
  lblTitle_->setTextAlignment(platform::ui::TextAlignment::Center);
  lblTitle_->setTextColor(Color::white(1));
  lblTitle_->setFont(KWTheme::fontOfSizeFor320(12, 12, 12));
  addSubview(ivBadge_);
  addSubview(lblTitle_);
}

// The badge's box is 4:3 and the title rises 8 into it: at width 80 with a title 15 high, 60 - 8 +
// 15 = 67. The title is measured in its current font, which layoutSubviews() may have shrunk.
double RankBadgeView::heightForWidth(double width) const {
  return 0.75 * width - kTitleOverlap + forumProfileRankContentViewsFit(*lblTitle_).height;
}

void RankBadgeView::layoutSubviews() {
  View::layoutSubviews();
  const double W = bounds().width();
  ivBadge_->setFrame(Rect{0, 0, W, 0.75 * W});
  // The name shrinks until it fits the badge's width.
  auto font = KWTheme::fontOfSizeFor320(12, 12, 12);
  // Starting again from the full size lets a name grow back when the view gets wider.
  lblTitle_->setFont(font);
  // Goes down in half points and stops at 6 at the latest, even if the name is still too wide.
  for (double size = font.size(); size > 6 && forumProfileRankContentViewsFit(*lblTitle_).width > W;) {
    size -= 0.5;
    lblTitle_->setFont(font.withSize(size));
  }
  const double h = forumProfileRankContentViewsFit(*lblTitle_).height;
  lblTitle_->setFrame(Rect{0, ivBadge_->frame().maxY() - kTitleOverlap, W, h});
}

OverallRankContentView::OverallRankContentView(const GameForumProfileRankInfo& table)
    : profileRankInfo_(table) {
  lblTitle_ = titleLabel(table.rankArr.empty() ? std::string() : table.rankArr.front().rankInfo.title,
                         colorFromHexString("fefefe").value_or(Color::white(1)));
  leftTitlebar_ = std::make_shared<View>();
  rightTitlebar_ = std::make_shared<View>();
  leftTitlebar_->setBackgroundColor(Color::white(1, 0.35));
  rightTitlebar_->setBackgroundColor(Color::white(1, 0.35));
  rankContainer_ = std::make_shared<View>();
  addSubview(lblTitle_);
  addSubview(leftTitlebar_);
  addSubview(rightTitlebar_);
  addSubview(rankContainer_);
  // The first entry only lends its name to the title, so the badges start at index 1. A table with
  // one entry or none gives an empty row.
  for (size_t i = 1; i < table.rankArr.size(); ++i) {
    auto badge = std::make_shared<RankBadgeView>(table.rankArr[i]);
    rankContainer_->addSubview(badge);
    rankViewArr_.push_back(badge);
  }
}

double OverallRankContentView::badgeOverlap() {
  return KWScale::scaleCGFloatWidth375(26);
}

// Solves n * w - (n - 1) * overlap = rowWidth - 10, which leaves 5 on each side. Six badges in 375
// with an overlap of 26 get (365 + 130) / 6 = 82.5 each.
double OverallRankContentView::badgeWidth(double rowWidth, size_t count) {
  if (count == 0) return 0;
  const double n = static_cast<double>(count);
  return std::max(0.0, (rowWidth - 10 + (n - 1) * badgeOverlap()) / n);
}

double OverallRankContentView::heightForWidth(double width) const {
  const double row =
      rankViewArr_.empty() ? 0 : rankViewArr_.front()->heightForWidth(badgeWidth(width, rankViewArr_.size()));
  return 30 + forumProfileRankContentViewsFit(*lblTitle_).height + 18 + row + 26;
}

void OverallRankContentView::layoutSubviews() {
  View::layoutSubviews();
  const double W = bounds().width();
  const Size title = forumProfileRankContentViewsFit(*lblTitle_);
  lblTitle_->setFrame(Rect{(W - title.width) / 2, 30, title.width, title.height});
  const double px = KWTheme::pixel();
  const double midY = lblTitle_->frame().midY() - px / 2;
  // The bars keep 30 from the edge and 16 from the title, and shrink to nothing beside a long
  // title instead of getting a negative width.
  leftTitlebar_->setFrame(Rect{30, midY, std::max(0.0, lblTitle_->frame().x() - 16 - 30), px});
  const double rightX = lblTitle_->frame().maxX() + 16;
  rightTitlebar_->setFrame(Rect{rightX, midY, std::max(0.0, W - 30 - rightX), px});
  const double top = lblTitle_->frame().maxY() + 18;
  rankContainer_->setFrame(Rect{0, top, W, std::max(0.0, bounds().height() - 26 - top)});
  const double w = badgeWidth(W, rankViewArr_.size());
  double x = 5;
  for (const auto& badge : rankViewArr_) {
    badge->setFrame(Rect{x, 0, w, rankContainer_->bounds().height()});
    // Each badge starts before its left neighbour ends and, being added later, lies over it. In
    // the six-badge example the last one ends at 370, 5 short of the edge.
    x += w - badgeOverlap();
  }
}

}  // namespace tolvan
