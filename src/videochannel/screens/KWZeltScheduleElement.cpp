/*
 * Shows one programme in a reusable table cell and carries taps on its reminder button outwards.
 * The element holds the programme; cellForTableView makes itself the cell's delegate, asks its own
 * delegate for the on-air and followed states and passes both to updateWithDetail. A tap goes from
 * the button to the cell, then to the element, then to the element's delegate. Both delegate links
 * are weak, so a tap is dropped once a receiver has gone.
 */
#include "videochannel/screens/KWZeltScheduleElement.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/theme/KWTheme.h"
#include "util/DateFormatting.h"

namespace tolvan {

using platform::ui::ImageAssets;
using platform::ui::Rect;

KWZeltScheduleElementCell::KWZeltScheduleElementCell(platform::ui::TableViewCellStyle style,
                                                     const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier) {
  // The four state images are fetched once per cell, and updateWithDetail only switches between
  // them on each fill.
  auto& assets = ImageAssets::shared();
  imgOnline_ = assets.named("IconChannelOnline");
  imgOffline_ = assets.named("IconChannelOffline");
  imgReminder_ = assets.named("IconReminder");
  imgReminderSelected_ = assets.named("IconReminderSelected");
  statusIcon_ = std::make_shared<platform::ui::ImageView>();
  alarmIcon_ = std::make_shared<platform::ui::ImageView>(assets.named("IconAlarm"));
  channelIcon_ = std::make_shared<platform::ui::ImageView>(assets.named("tabicon_kesk"));
  title_ = std::make_shared<platform::ui::Label>();
  title_->setFont(KWTheme::fontOfSize(11));
  title_->setNumberOfLines(2);
  time_ = std::make_shared<platform::ui::Label>();
  time_->setFont(KWTheme::fontOfSize(11));
  channel_ = std::make_shared<platform::ui::Label>();
  channel_->setFont(KWTheme::fontOfSize(11));
  reminder_ = std::make_shared<platform::ui::Button>(platform::ui::ButtonType::Custom);
  reminder_->setAccessibilityIdentifier(kReminderButtonID);
  for (auto view : std::initializer_list<std::shared_ptr<platform::ui::View>>{
           statusIcon_, title_, alarmIcon_, time_, channelIcon_, channel_, reminder_})
    contentView().addSubview(view);
}

// Sets the texts, colours, images and visibility anew on each call, because a reused cell still
// carries the previous programme. A missing start or channel therefore writes an empty text
// instead of being skipped.
void KWZeltScheduleElementCell::updateWithDetail(const KWZeltScheduleDetail& detail, const KWZeltTheme& theme,
                                                 bool isOnline, bool isFollowed) {
  online_ = isOnline;
  followed_ = isFollowed;
  statusIcon_->setImage(isOnline ? imgOnline_ : imgOffline_);
  title_->setText(detail.title);
  // A theme without this colour falls back to black, as the time falls back to red and the channel
  // to gray.
  title_->setTextColor(theme.colorTextMain().value_or(platform::ui::Color::black()));
  time_->setText(detail.dateTime ? formatted24HTimeOnly(*detail.dateTime) : std::string());
  time_->setTextColor(theme.colorRed().value_or(platform::ui::Color::red()));
  channel_->setText(detail.channel ? detail.channel->channelTitle : std::string());
  channel_->setTextColor(theme.colorGray().value_or(platform::ui::Color::gray()));
  // The followed state is only displayed here; a tap does not flip it until the cell is filled
  // again.
  reminder_->setBackgroundImage(isFollowed ? imgReminderSelected_ : imgReminder_);
  reminder_->setHidden(!detail.isUpcoming());
  if (!targetInstalled_) {
    // Once per cell: the button reaches the row that filled the cell last (the delegate).
    targetInstalled_ = true;
    // Done at the first fill and not in the constructor, where no shared owner exists yet to take
    // a weak reference from.
    auto weak = platform::weakSelf(this);
    reminder_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
      if (auto self = weak.lock()) self->toggleFollowButton();
    });
  }
  setNeedsLayout();
}

void KWZeltScheduleElementCell::toggleFollowButton() {
  if (auto d = delegate_.lock()) d->ZeltScheduleElementCellDidToggleFollowBtn(*this);
}

// The frames build on one another from left to right, so their order matters. In a cell of 375 ×
// 50 the lower line starts at y = 32, with the alarm at x = 40, the time at 60, the channel icon
// at 120 and the channel text from 140 to 335.
void KWZeltScheduleElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  const double w = b.size.width, h = b.size.height;
  statusIcon_->setFrame(Rect{10, (h - 20) / 2, 20, 20});
  reminder_->setFrame(Rect{w - 10 - 20, (h - 20) / 2, 20, 20});
  const double lineY = h - 3 - 15;
  alarmIcon_->setFrame(Rect{statusIcon_->frame().maxX() + 10, lineY, 15, 15});
  time_->setFrame(Rect{alarmIcon_->frame().maxX() + 5, lineY, 50, 15});
  channelIcon_->setFrame(Rect{time_->frame().maxX() + 10, lineY, 15, 15});
  const double channelX = channelIcon_->frame().maxX() + 5;
  // The channel text ends 10 points before the reminder button even when that button is hidden, so
  // rows line up alike.
  channel_->setFrame(Rect{channelX, lineY, std::max(0.0, reminder_->frame().minX() - 10 - channelX), 15});
  const double titleX = alarmIcon_->frame().minX();
  // Spans from the alarm icon to the end of the channel text: 295 × 29 points in the 375 × 50
  // cell.
  title_->setFrame(
      Rect{titleX, 3, std::max(0.0, channel_->frame().maxX() - titleX), std::max(0.0, lineY - 3)});
}

KWZeltScheduleElement::KWZeltScheduleElement(KWZeltScheduleDetail detail, KWZeltTheme theme,
                                             std::weak_ptr<KWZeltScheduleElementDelegate> delegate)
    : detail_(std::move(detail)), theme_(std::move(theme)), delegate_(std::move(delegate)) {}

std::shared_ptr<RZElementCell> KWZeltScheduleElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWZeltScheduleElementCell>(platform::ui::TableViewCellStyle::Default,
                                                        reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWZeltScheduleElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  // A cell of another type is returned without being filled here.
  if (auto* own = dynamic_cast<KWZeltScheduleElementCell*>(cell.get())) {
    own->setDelegate(platform::sharedSelf(this));
    auto d = delegate_.lock();
    // The delegate is asked only when channel and start are both known; without them, or without a
    // delegate, the row counts as off air.
    const bool online = d && detail_.channel && detail_.dateTime &&
                        d->isChannelOnlineForSchedule(detail_.channel->channelId, *detail_.dateTime);
    own->updateWithDetail(detail_, theme_, online, d && d->isFollowed(detail_));
  }
  return cell;
}

void KWZeltScheduleElement::ZeltScheduleElementCellDidToggleFollowBtn(KWZeltScheduleElementCell&) {
  if (auto d = delegate_.lock()) d->ZeltScheduleElementDidToggleFollow(*this);
}

}  // namespace tolvan
