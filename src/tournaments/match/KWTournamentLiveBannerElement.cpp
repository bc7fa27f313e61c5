/*
 * Binds one table row to a banner. cellForTableView fills the cell it gets from the base class
 * with the row's preview address and pill text, then points the cell's onTapBanner at this row. A
 * tap runs from the gesture recognizer through onTapBanner to the element's delegate.
 */
#include "tournaments/match/KWTournamentLiveBannerElement.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "tournaments/match/KWTournamentLiveBanner.h"

namespace tolvan {

KWTournamentLiveBannerElementCell::KWTournamentLiveBannerElementCell(platform::ui::TableViewCellStyle style,
                                                                     const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier), banner_(std::make_shared<KWTournamentLiveBanner>()) {
  contentView().addSubview(banner_);
}

void KWTournamentLiveBannerElementCell::installTap() {
  // Installed once the cell is owned: it has no weak reference to itself
  // while it is being constructed.
  if (tapInstalled_) return;
  // The recognizer stays on the banner when the cell is reused; a second one would report each tap
  // twice.
  tapInstalled_ = true;
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  auto weak = platform::weakSelf(this);
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    auto self = weak.lock();
    // Reads onTapBanner at the time of the tap, so the recognizer needs no change when the cell is
    // bound to another row.
    if (self && self->onTapBanner) self->onTapBanner();
  });
  banner_->addGestureRecognizer(tap);
}

void KWTournamentLiveBannerElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  banner_->setFrame(contentView().bounds());
}

KWTournamentLiveBannerElement::KWTournamentLiveBannerElement(
    std::optional<KWTournamentMatchLiveStream> stream, std::string indicatorText)
    : stream_(std::move(stream)), indicatorText_(std::move(indicatorText)) {}

std::shared_ptr<RZElementCell> KWTournamentLiveBannerElement::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWTournamentLiveBannerElementCell>(platform::ui::TableViewCellStyle::Value1,
                                                                reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWTournamentLiveBannerElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  auto own = std::dynamic_pointer_cast<KWTournamentLiveBannerElementCell>(cell);
  // A cell of another type goes back as the base class gave it.
  if (!own) return cell;
  own->installTap();
  // Set even without a stream, so a load still running for another address no longer matches and
  // is dropped.
  own->banner().setThumbURL(stream_ ? stream_->thumbURL : std::string());
  own->banner().setIndicatorText(indicatorText_);
  auto weakElement = platform::weakSelf(this);
  std::weak_ptr<KWTournamentLiveBannerElementCell> weakCell = own;
  // Replaces the closure of the row shown before. It is stored in the cell, so holding the cell
  // strongly would keep the cell alive for good. The delegate is looked up on each tap, so one set
  // after binding is still told.
  own->onTapBanner = [weakElement, weakCell] {
    auto element = weakElement.lock();
    auto c = weakCell.lock();
    auto d = element ? element->delegate_.lock() : nullptr;
    if (d && c) d->liveBannerElemDidTapView(*element, c->banner());
  };
  return cell;
}

}  // namespace tolvan
