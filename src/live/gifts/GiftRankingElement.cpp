/*
 * Draws a row of the gift ranking and binds it to its data. The element hands its info and
 * zero-based rank to updateWithInfo whenever the table asks for a cell, which sets texts, images
 * and the ring's colours and then requests a layout. layoutSubviews places the medal, avatar and
 * name from the left and the crystal icon and count from the right, leaving the name what remains.
 * hasRankBorder_ links these steps: updateWithInfo sets it, layoutSubviews takes the ring's width
 * from it, and configureTheme uses it to decide whether to repaint the ring.
 */
#include "live/gifts/GiftRankingElement.h"

#include <algorithm>
#include <array>

#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWGradientView.h"
#include "util/ui/KWImageViewLoading.h"
#include "util/ui/NumberFormatting.h"

namespace tolvan {

using platform::ui::ImageAssets;

namespace {

// Indexed by rank, so the order matters, and the array's size decides how many ranks get a medal.
// The first image also sets the width of the position column.
constexpr std::array<const char*, 3> kMedals = {"live_rank_ic_first", "live_rank_ic_second",
                                                "live_rank_ic_third"};
constexpr double kLeading = 16, kGap = 14, kSmallGap = 6, kTrailing = 12;

const KWAppTheme& theme(const platform::ui::View* view) {
  return *kwThemesOf(view)->app();
}

// A view without an image counts as 0 by 0, so layout needs no null checks.
platform::ui::Size imageSize(const platform::ui::ImageView& view) {
  return view.image() ? view.image()->size() : platform::ui::Size{};
}

}  // namespace

GiftRankingElementCell::GiftRankingElementCell(platform::ui::TableViewCellStyle style,
                                               const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier),
      iconRank_(std::make_shared<platform::ui::ImageView>(ImageAssets::shared().named(kMedals[0]))),
      lblRank_(std::make_shared<platform::ui::Label>()),
      lblName_(std::make_shared<platform::ui::Label>()),
      avatarBorder_(std::make_shared<KWGradientView>()),
      avatar_(std::make_shared<platform::ui::ImageView>()),
      lblCrystalCount_(std::make_shared<platform::ui::Label>()),
      iconCrystal_(
          std::make_shared<platform::ui::ImageView>(ImageAssets::shared().named("live_ic_crystal"))) {
  lblRank_->setFont(KWTheme::mediumFontOfSize(16));
  lblRank_->setTextAlignment(platform::ui::TextAlignment::Center);
  avatarBorder_->layer()->setCornerRadius(kAvatarSize / 2);
  avatarBorder_->setClipsToBounds(true);
  avatar_->setClipsToBounds(true);
  lblName_->setFont(KWTheme::fontOfSize(14));
  lblCrystalCount_->setFont(KWTheme::fontOfSize(14));
  lblCrystalCount_->setTextAlignment(platform::ui::TextAlignment::Right);
  for (const auto& v : std::vector<std::shared_ptr<platform::ui::View>>{
           iconRank_, lblRank_, avatarBorder_, lblName_, lblCrystalCount_, iconCrystal_})
    contentView().addSubview(v);
  // The avatar lies inside the ring view, so its frame is in the ring's coordinates and the
  // uncovered edge of the gradient forms the ring.
  avatarBorder_->addSubview(avatar_);
  setBackgroundColor(platform::ui::Color::clear());
  contentView().setBackgroundColor(platform::ui::Color::clear());
  // Needs all the subviews above. hasRankBorder_ is still false here, so a new cell starts with
  // the plain ring.
  configureTheme();
}

void GiftRankingElementCell::updateWithInfo(const KWTVGiftRankingInfo& info, int64_t rank) {
  info_ = info;
  lblName_->setText(info.nickname.empty() ? std::string("-") : info.nickname);
  lblCrystalCount_->setText(info.crystals ? roundFormattedTextForUnsignedInt(info.crystals)
                                          : std::string("0"));
  // Ranks 0 to 2 show a medal, and rank 3 shows the number 4. A negative rank gets no medal and is
  // clamped to 0, so it shows 1.
  const bool medal = rank >= 0 && rank < static_cast<int64_t>(kMedals.size());
  iconRank_->setHidden(!medal);
  lblRank_->setHidden(medal);
  if (medal)
    iconRank_->setImage(ImageAssets::shared().named(kMedals[static_cast<size_t>(rank)]));
  else
    lblRank_->setText(formattedTextForUnsignedInt(static_cast<uint64_t>(std::max<int64_t>(rank, 0) + 1)));
  const auto& pairs = theme(this).live()->giftRankingColor();
  // The number of gradient rings follows the theme's list of colour pairs, independently of the
  // number of medals.
  hasRankBorder_ = rank >= 0 && rank < static_cast<int64_t>(pairs.size());
  if (hasRankBorder_) {
    const auto& pair = pairs[static_cast<size_t>(rank)];
    updateGradient(pair.first, pair.second);
  } else {
    const auto& border = theme(this).avatar()->colorBorder();
    // Two equal colours turn the gradient into a solid ring, so both kinds of ring share one
    // drawing path.
    updateGradient(border, border);
  }
  auto placeholder = theme(this).avatar()->iconDefault();
  avatar_->setImage(placeholder);
  // The loader shows the image only while the view still wants this URL, so
  // a reused cell never shows an earlier row's avatar.
  kw_setImageWithURLPlaceholderImageRetryMechanism(
      avatar_, info.avatar.empty() ? std::nullopt : platform::URL::parse(info.avatar), placeholder,
      KWImageRetryWhenReachable);
  // The count's width and the ring's thickness may differ from the previous row's, and both feed
  // the layout.
  setNeedsLayout();
}

void GiftRankingElementCell::updateGradient(const platform::ui::Color& top,
                                            const platform::ui::Color& bottom) {
  auto gradient = std::make_shared<platform::ui::GradientLayer>();
  gradient->colors = {top, bottom};
  // Layer points run from 0 to 1, so the gradient goes straight down through the middle whatever
  // the view's size.
  gradient->startPoint = {0.5, 0};
  gradient->endPoint = {0.5, 1};
  avatarBorder_->updateWithGradient(std::move(gradient));
}

void GiftRankingElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  const double midY = b.height() / 2;
  const auto medal = ImageAssets::shared().named(kMedals[0]);
  const auto medalSize = medal ? medal->size() : platform::ui::Size{20, 20};
  // A numbered row hides the medal view, which may still hold an earlier row's image, so the
  // reference size is used there.
  const auto shown = iconRank_->isHidden() ? medalSize : imageSize(*iconRank_);
  iconRank_->setFrame({kLeading, midY - shown.height / 2, shown.width, shown.height});
  // The number sits where the medal would.
  lblRank_->setFrame({kLeading - 10, midY - 10, medalSize.width + 20, 20});
  // Measured from the first medal's width, not the shown one's, so avatars line up in every row. A
  // 20-point medal puts the ring at 16 + 20 + 14 = 50.
  const double ringX = kLeading + medalSize.width + kGap;
  avatarBorder_->setFrame({ringX, midY - kAvatarSize / 2, kAvatarSize, kAvatarSize});
  const double ring = hasRankBorder_ ? kRankBorderWidth : KWTheme::pixel();
  // A 2-point ring leaves an avatar of 34 with radius 17, which keeps it a circle inside the
  // 38-point ring.
  avatar_->setFrame({ring, ring, kAvatarSize - 2 * ring, kAvatarSize - 2 * ring});
  avatar_->layer()->setCornerRadius(kAvatarSize / 2 - ring);
  const auto icon = imageSize(*iconCrystal_);
  const double iconX = b.width() - kTrailing - icon.width;
  iconCrystal_->setFrame({iconX, midY - icon.height / 2, icon.width, icon.height});
  const auto count = lblCrystalCount_->sizeThatFits({b.width(), 0});
  const double countX = iconX - kSmallGap - count.width;
  lblCrystalCount_->setFrame({countX, midY - count.height / 2, count.width, count.height});
  // A long nickname gives way first.
  const double nameX = ringX + kAvatarSize + kGap;
  const double nameH = lblName_->sizeThatFits({b.width(), 0}).height;
  // With the name at x 102 and the count at x 250, the name gets 250 - 6 - 102 = 142 points. The
  // clamp avoids a negative width in a narrow row.
  lblName_->setFrame({nameX, midY - nameH / 2, std::max(0.0, countX - kSmallGap - nameX), nameH});
}

void GiftRankingElementCell::configureTheme() {
  RZElementCell::configureTheme();
  const auto& app = theme(this);
  lblName_->setTextColor(app.common()->primaryTextColor());
  lblRank_->setTextColor(app.common()->primaryTextColor());
  lblCrystalCount_->setTextColor(app.live()->actionColor());
  // Ranked rings are skipped because their colours depend on the rank, which updateWithInfo knows.
  // Repainting them here would replace the gradient with the plain border.
  if (!hasRankBorder_) updateGradient(app.avatar()->colorBorder(), app.avatar()->colorBorder());
}

std::shared_ptr<RZElementCell> GiftRankingElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<GiftRankingElementCell>(platform::ui::TableViewCellStyle::Default,
                                                     reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> GiftRankingElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto base = RZElement::cellForTableView(tableView);
  // Runs for new and reused cells alike, so a reused cell takes on this row's data. A cell of
  // another type is returned unbound.
  if (auto cell = std::dynamic_pointer_cast<GiftRankingElementCell>(base)) cell->updateWithInfo(info_, rank_);
  return base;
}

}  // namespace tolvan
