/*
 * Shows a tournament as a table row, split between an element that keeps the two addresses and the
 * title and a cell that draws them. When the table asks for a cell, the element hands over its
 * three values; the cell's setters start the picture loads and ask for a new layout where a size
 * may change. The layout pass sizes the title first, fits the icon into the height left over, and
 * centres both as one block over the banner picture.
 */
#include "tournaments/info/KWTournamentBannerElement.h"

#include <algorithm>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/theme/KWTheme.h"
#include "util/ui/KWImageViewLoading.h"

namespace tolvan {

using platform::ui::Rect;

namespace {

// The container's margins at the sides and above and below, and the gap
// between the icon and the title.
constexpr double kSideMargin = 15;
// Taken off at the top and at the bottom, so a row 165 high leaves 125 for the icon, the gap and
// the title.
constexpr double kTopMargin = 20;
constexpr double kTitleGap = 15;

}  // namespace

KWTournamentBannerElementCell::KWTournamentBannerElementCell(platform::ui::TableViewCellStyle style,
                                                             const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier),
      banner_(std::make_shared<platform::ui::ImageView>()),
      container_(std::make_shared<platform::ui::View>()),
      icon_(std::make_shared<platform::ui::ImageView>()),
      lblTitle_(std::make_shared<platform::ui::Label>()) {
  banner_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  banner_->setClipsToBounds(true);
  icon_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  lblTitle_->setFont(KWTheme::fontOfSize(14));
  lblTitle_->setTextColor(platform::ui::Color::whiteColor());
  lblTitle_->setTextAlignment(platform::ui::TextAlignment::Center);
  contentView().addSubview(banner_);
  contentView().addSubview(container_);
  container_->addSubview(icon_);
  container_->addSubview(lblTitle_);
}

void KWTournamentBannerElementCell::setBannerURL(const std::optional<platform::URL>& url) {
  bannerURL_ = url;
  // Clearing first keeps the former picture from standing in while the new one loads.
  banner_->setImage(nullptr);
  // The loader shows a picture only while the view still asks for its URL.
  kw_setImageWithURLPlaceholderImage(banner_, url, nullptr);
}

void KWTournamentBannerElementCell::setIconURL(const std::optional<platform::URL>& url) {
  iconURL_ = url;
  icon_->setImage(nullptr);
  // The load can finish after the cell is gone, so the callback holds it weakly. The banner
  // picture needs no such callback, because it fills the row whatever its size.
  auto weak = platform::weakSelf(this);
  kw_setImageWithURLPlaceholderImageCompleted(
      icon_, url, nullptr,
      [weak](const std::shared_ptr<platform::ui::Image>&, const std::optional<platform::Error>&,
             platform::webimage::ImageCacheType, const std::optional<platform::URL>&) {
        // The icon's size places the title under it.
        if (auto self = weak.lock()) self->setNeedsLayout();
      });
  // The icon has just been cleared, so the title must be placed without it until the load ends.
  setNeedsLayout();
}

void KWTournamentBannerElementCell::setTitle(const std::string& title) {
  title_ = title;
  lblTitle_->setText(title);
  setNeedsLayout();
}

void KWTournamentBannerElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  banner_->setFrame(b);
  // The clamps to zero here and below keep a row smaller than its margins from producing negative
  // sizes.
  const double maxWidth = std::max(0.0, b.width() - 2 * kSideMargin);
  const double maxHeight = std::max(0.0, b.height() - 2 * kTopMargin);
  const auto titleSize = lblTitle_->sizeThatFits({maxWidth, 1e6});
  const double titleHeight = std::min(titleSize.height, maxHeight);
  // The icon at its own size, scaled down (aspect kept) into what the title leaves.
  platform::ui::Size iconSize{0, 0};
  if (auto image = icon_->image()) {
    const auto s = image->size();
    // The title has priority over the icon. With 125 available and a title 17 high, the icon may
    // take 125 - 15 - 17 = 93.
    const double room = std::max(0.0, maxHeight - kTitleGap - titleHeight);
    if (s.width > 0 && s.height > 0) {
      // The limit of 1.0 means a small icon is never enlarged; an icon of 186 by 186 with 93 of
      // room is halved to 93 by 93. The test above keeps a zero size out of the divisions.
      const double scale = std::min({1.0, maxWidth / s.width, room / s.height});
      iconSize = {s.width * scale, s.height * scale};
    }
  }
  const double width = std::min(maxWidth, std::max(iconSize.width, titleSize.width));
  // The gap counts even without an icon: a title 17 high then gives a block of 32, and the title's
  // centre lies 7.5 below the row's middle.
  const double height = std::min(maxHeight, iconSize.height + kTitleGap + titleHeight);
  container_->setFrame(Rect{(b.width() - width) / 2, (b.height() - height) / 2, width, height});
  icon_->setFrame(Rect{(width - iconSize.width) / 2, 0, iconSize.width, iconSize.height});
  // Placed from the block's bottom edge, so the title keeps its full height even when the block
  // has been cut to the maximum.
  lblTitle_->setFrame(Rect{0, height - titleHeight, width, titleHeight});
}

KWTournamentBannerElement::KWTournamentBannerElement(std::optional<platform::URL> bannerURL,
                                                     std::optional<platform::URL> iconURL, std::string title)
    : bannerURL_(std::move(bannerURL)), iconURL_(std::move(iconURL)), title_(std::move(title)) {
  setBorderStyle(RZElementBorderStyleNone);
}

std::shared_ptr<KWTournamentBannerElement> KWTournamentBannerElement::initWithBannerURL(
    std::optional<platform::URL> bannerURL, std::optional<platform::URL> iconURL, std::string title) {
  return std::make_shared<KWTournamentBannerElement>(std::move(bannerURL), std::move(iconURL),
                                                     std::move(title));
}

std::shared_ptr<RZElementCell> KWTournamentBannerElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWTournamentBannerElementCell>(platform::ui::TableViewCellStyle::Default,
                                                            reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWTournamentBannerElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  // The cell may have served another row, so all three values are set on each call. A cell of
  // another type, or none, is returned untouched.
  if (auto* own = dynamic_cast<KWTournamentBannerElementCell*>(cell.get())) {
    own->setBannerURL(bannerURL_);
    own->setIconURL(iconURL_);
    own->setTitle(title_);
  }
  return cell;
}

}  // namespace tolvan
