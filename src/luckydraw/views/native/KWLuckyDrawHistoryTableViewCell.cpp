/*
 * Shows an entry's name at once and its icon when the load delivers it. setHistory starts the
 * load, and the callback checks that the cell still shows that entry before it stores the image
 * and asks for a new layout. Layout then derives the icon's frame from the image's proportions, so
 * every change of image must be followed by a layout pass.
 */
#include "luckydraw/views/native/KWLuckyDrawHistoryTableViewCell.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>

#include "luckydraw/KWLuckyDrawHistoryObject.h"
#include "platform/foundation/URL.h"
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

KWLuckyDrawHistoryTableViewCell::KWLuckyDrawHistoryTableViewCell(const std::string& reuseIdentifier)
    : TableViewCell(platform::ui::TableViewCellStyle::Default, reuseIdentifier),
      prizeIconView_(std::make_shared<platform::ui::ImageView>()),
      prizeNameLabel_(std::make_shared<platform::ui::Label>()) {
  setBackgroundColor(platform::ui::Color::clear());
  contentView().setBackgroundColor(platform::ui::Color::clear());
  setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
  prizeIconView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  prizeNameLabel_->setFont(KWTheme::fontOfSize(14));
  prizeNameLabel_->setTextColor(kwAppThemeOf(this)->popover()->primaryLighterTextColor());
  prizeNameLabel_->setTextAlignment(platform::ui::TextAlignment::Left);
  // Zero lifts the line limit, so a long name can wrap within the row.
  prizeNameLabel_->setNumberOfLines(0);
  contentView().addSubview(prizeIconView_);
  contentView().addSubview(prizeNameLabel_);
}

void KWLuckyDrawHistoryTableViewCell::setHistory(std::shared_ptr<KWLuckyDrawHistoryObject> history) {
  history_ = std::move(history);
  // A reused cell still holds the previous prize's icon, which would otherwise stay visible during
  // the load or for good if it fails.
  prizeIconView_->setImage(nullptr);
  prizeNameLabel_->setText(history_ && history_->prize ? history_->prize->name : std::string());
  setNeedsLayout();
  if (!history_ || !history_->prize) return;
  auto url = platform::URL::parse(history_->prize->iconURL);
  auto manager = platform::webimage::WebImageManager::shared();
  // Without a usable address or a shared manager the row keeps its name and an empty icon box.
  if (!url || !manager) return;
  auto weak = platform::weakSelf(this);
  // Weak, like the cell, so a running load keeps neither alive. The callback compares the entry by
  // identity, so even an equal record in another object does not receive this image.
  std::weak_ptr<KWLuckyDrawHistoryObject> shown = history_;
  (void)manager->loadImage(
      *url, platform::webimage::WebImageNoOptions,
      [weak, shown](const std::shared_ptr<platform::ui::Image>& image, const std::optional<platform::Error>&,
                    platform::webimage::ImageCacheType, const std::optional<platform::URL>&) {
        auto self = weak.lock();
        auto entry = shown.lock();
        if (!self || !image || !entry || self->history_ != entry) return;
        self->prizeIconView_->setImage(image);
        self->setNeedsLayout();
      });
}

void KWLuckyDrawHistoryTableViewCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const auto b = contentView().bounds();
  const double boxHeight = std::min(b.height(), kIconBox);
  const auto& image = prizeIconView_->image();
  // The size check also prevents a division by zero below.
  if (image && image->size().width > 0 && image->size().height > 0) {
    const double q = image->size().width / image->size().height;
    // A 50 × 100 image has ratio 0.5: the height is cut from 100 to 50, the width becomes 25 and x
    // is 12.5.
    const double h = std::min(kIconBox / q, boxHeight);
    const double w = q * h;
    prizeIconView_->setFrame({{(kIconBox - w) / 2, (boxHeight - h) / 2}, {w, h}});
  } else {
    prizeIconView_->setFrame({{0, 0}, {kIconBox, boxHeight}});
  }
  prizeNameLabel_->setFrame({{kNameX, 0}, {std::max(0.0, b.width() - kNameX), b.height()}});
}

}  // namespace tolvan
