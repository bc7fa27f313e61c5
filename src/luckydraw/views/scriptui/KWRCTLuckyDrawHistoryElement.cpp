/*
 * Draws one row of the prize history, an icon with a name beside it, and tells the table how high
 * the row is. The element holds the data: it fills a cell whenever the table asks for one, and
 * measures through a separate cell that is never shown. The cell loads its icon in the background
 * and accepts the result only while it still wants that address.
 */
#include "luckydraw/views/scriptui/KWRCTLuckyDrawHistoryElement.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/webimage/WebImageManager.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"

namespace tolvan {

KWRCTLuckyDrawHistoryElementCell::KWRCTLuckyDrawHistoryElementCell(platform::ui::TableViewCellStyle style,
                                                                   const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier),
      prizeIcon_(std::make_shared<platform::ui::ImageView>()),
      prizeName_(std::make_shared<platform::ui::Label>()) {
  setBackgroundColor(platform::ui::Color::clear());
  prizeIcon_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  prizeName_->setFont(KWTheme::fontOfSize(15));
  prizeName_->setTextColor(kwAppThemeOf(this)->popover()->primaryLighterTextColor());
  // One line only: a long name is cut and doesn't make the row higher.
  prizeName_->setNumberOfLines(1);
  contentView().addSubview(prizeIcon_);
  contentView().addSubview(prizeName_);
}

void KWRCTLuckyDrawHistoryElementCell::setPrizeName(const std::string& name) {
  prizeName_->setText(name);
  setNeedsLayout();
}

void KWRCTLuckyDrawHistoryElementCell::setPrizeIconURL(std::optional<platform::URL> url) {
  prizeIconURL_ = std::move(url);
  // A reused cell may still show another row's icon; clearing it first keeps that icon off this
  // row during the load, and for good when there is no address.
  prizeIcon_->setImage(nullptr);
  auto manager = platform::webimage::WebImageManager::shared();
  if (!prizeIconURL_ || !manager) return;
  auto weak = platform::weakSelf(this);
  (void)manager->loadImage(
      *prizeIconURL_, platform::webimage::WebImageRetryFailed,
      [weak, requested = prizeIconURL_->absoluteString()](
          const std::shared_ptr<platform::ui::Image>& image, const std::optional<platform::Error>&,
          platform::webimage::ImageCacheType, const std::optional<platform::URL>&) {
        auto self = weak.lock();
        // The cell may have been given another row since the request. The address captured then
        // must equal the current one, or a slow download would put the wrong icon in the row.
        if (!self || !image || !self->prizeIconURL_ || self->prizeIconURL_->absoluteString() != requested)
          return;
        self->prizeIcon_->setImage(image);
      });
}

// Changes the cell's own label in order to measure, so it is meant for the sizing cell and not for
// one on screen.
double KWRCTLuckyDrawHistoryElementCell::heightForName(const std::string& name, double width) {
  prizeName_->setText(name);
  // The same width that layoutSubviews gives the name: all that is left after the icon, the gap
  // and the right margin. Change both together, or the height won't match the layout.
  const double room = std::max(0.0, width - kIconX - kIconSide - kNameGap - kMargin);
  const double nameHeight = prizeName_->sizeThatFits({room, 1000}).height;
  // The icon's 50 and 10 below it, or the name with 10 above and below.
  return std::max(kIconSide + kMargin, nameHeight + 2 * kMargin);
}

void KWRCTLuckyDrawHistoryElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  prizeIcon_->setFrame({kIconX, 0, kIconSide, kIconSide});
  const double x = prizeIcon_->frame().maxX() + kNameGap;
  const double width = std::max(0.0, b.width() - x - kMargin);
  const double height = prizeName_->sizeThatFits({width, 1000}).height;
  // Centred on the icon, whose middle is at 25: a name 18 high starts at 16.
  prizeName_->setFrame({x, prizeIcon_->frame().midY() - height / 2, width, height});
}

std::shared_ptr<RZElementCell> KWRCTLuckyDrawHistoryElement::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWRCTLuckyDrawHistoryElementCell>(platform::ui::TableViewCellStyle::Default,
                                                               reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWRCTLuckyDrawHistoryElement::cellForTableView(
    platform::ui::TableView& tableView) {
  setBorderStyle(RZElementBorderStyleNone);
  auto cell = RZElement::cellForTableView(tableView);
  // The base class hands back a general cell, so the type is checked before the row's data goes
  // in. Name and address are set on each request, since the cell may have served another row
  // before.
  if (auto* row = dynamic_cast<KWRCTLuckyDrawHistoryElementCell*>(cell.get())) {
    row->setPrizeName(prizeName_);
    row->setPrizeIconURL(prizeIconURL_);
    row->setBorderStyle(RZElementBorderStyleNone);
  }
  return cell;
}

double KWRCTLuckyDrawHistoryElement::requiredHeightForWidth(double width) {
  // One sizing cell for every row.
  static std::shared_ptr<KWRCTLuckyDrawHistoryElementCell> sizing;
  // Made on first use and then kept. Each call sets the name before measuring, so nothing carries
  // over from the row measured before.
  if (!sizing)
    sizing =
        std::make_shared<KWRCTLuckyDrawHistoryElementCell>(platform::ui::TableViewCellStyle::Default, "");
  return sizing->heightForName(prizeName_, width);
}

}  // namespace tolvan
