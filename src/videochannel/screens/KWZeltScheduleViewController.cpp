/*
 * Loads one game's programmes, builds them into day sections, and works out which of them are on
 * air. A schedule comes first from the manager's cache and later from requests; setSchedule stores
 * it and chooses between the list and the empty picture, and reloadList then has the datasource
 * run buildSchedule. That build first works out the on-air programmes, which can arm timers that
 * lead back into refreshBoth, so control runs in a loop: request, store, rebuild, timer, request.
 * Filter taps change the chosen day or channel and go through the same rebuild without a request.
 * Data can arrive before the view loads, so the storing and reloading steps check for their
 * targets, and viewDidLoad applies the stored state afterwards.
 */
#include "videochannel/screens/KWZeltScheduleViewController.h"

#include <algorithm>
#include <chrono>

#include "platform/foundation/Error.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "rx/SignalCombine.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWPopoverController.h"
#include "ui/views/KWPullToRefresh.h"
#include "util/DateFormatting.h"
#include "videochannel/KWZeltManager.h"
#include "videochannel/screens/KWZeltImages.h"
#include "videochannel/screens/KWZeltScheduleDateHeader.h"

namespace tolvan {

using platform::WallTime;
using platform::ui::Rect;

namespace {

constexpr double kHeaderHeight = 30;

// A channel can be present with an empty list, so the lists are looked into and not just the size
// of the map: {a: []} gives false, {a: [], b: [one programme]} gives true.
bool hasProgrammes(const std::map<std::string, std::vector<KWZeltScheduleDetail>>& channels) {
  return std::any_of(channels.begin(), channels.end(), [](const auto& e) { return !e.second.empty(); });
}

}  // namespace

KWZeltScheduleViewController::KWZeltScheduleViewController(const KWZeltOpts& opts,
                                                           std::shared_ptr<KWZeltManager> manager)
    : opts_(opts), theme_(opts.theme), manager_(std::move(manager)) {}

KWZeltScheduleViewController::~KWZeltScheduleViewController() = default;

std::shared_ptr<KWZeltScheduleViewController> KWZeltScheduleViewController::initWithZeltOpts(
    const KWZeltOpts& opts, std::shared_ptr<KWZeltManager> manager,
    std::weak_ptr<KWZeltLiveChannelDelegate> liveDelegate,
    std::weak_ptr<KWZeltScheduleViewControllerDelegate> delegate) {
  // Set-up that needs weakSelf is done here and not in the constructor, because a weak pointer can
  // be had only once a shared_ptr owns the object. The bare constructor leaves both delegates and
  // the datasources unset, so create the screen through this function.
  auto vc = KWViewController::make<KWZeltScheduleViewController>(opts, std::move(manager));
  vc->liveDelegate_ = std::move(liveDelegate);
  vc->delegate_ = std::move(delegate);
  // The manager argument was handed over above, so it is reached through the member. The cache is
  // read before the request starts; the other way round, a request that answers at once would have
  // its new schedule overwritten by the cached one.
  if (vc->manager_) vc->schedule_ = vc->manager_->cachedScheduleForGameAlias(opts.gameAlias);
  // The request starts before the view loads; a failure keeps the cached schedule.
  vc->scheduleRefresh_ =
      vc->refreshSchedule().subscribe([](const rx::Unit&) {}, [](const platform::Error&) {});

  auto makeTitle = [screen = vc.get()](const char* key) {
    auto label = std::make_shared<platform::ui::Label>();
    label->setText(kwPhraseOf(screen, key));
    label->setTextAlignment(platform::ui::TextAlignment::Center);
    label->setFont(KWTheme::fontOfSize(13));
    label->setBackgroundColor(platform::ui::Color::whiteColor());
    return label;
  };
  // The two title labels are made once and set as the header again each time a filter list is
  // rebuilt.
  vc->dateFilterTitle_ = makeTitle("ky_qk_streaming_date_list");
  vc->channelFilterTitle_ = makeTitle("ky_qk_channel_list");
  vc->imgAlarm_ = platform::ui::ImageAssets::shared().named("IconAlarm");
  vc->imgChannel_ = platform::ui::ImageAssets::shared().named("tabicon_kesk");

  auto weak = platform::weakSelf(vc.get());
  // Wraps a build method as a datasource callback. The controller owns the datasources, so a
  // strong capture here would make a cycle and neither would be released.
  auto block = [weak](void (KWZeltScheduleViewController::*build)(RZRootElement&)) {
    return [weak, build](RZRootElement& root) {
      if (auto self = weak.lock()) (self.get()->*build)(root);
    };
  };
  vc->datasourceSchedule_ = RZElementsDatasource::create(block(&KWZeltScheduleViewController::buildSchedule));
  vc->datasourceDateFilter_ =
      RZElementsDatasource::create(block(&KWZeltScheduleViewController::buildDateFilter));
  vc->datasourceChannelFilter_ =
      RZElementsDatasource::create(block(&KWZeltScheduleViewController::buildChannelFilter));
  for (auto* ds : {&vc->datasourceSchedule_, &vc->datasourceDateFilter_, &vc->datasourceChannelFilter_})
    (*ds)->setDefaultSectionHeaderHeight(kHeaderHeight);
  // The schedule list alone gets its first build here; the filter lists are built when their
  // popover opens.
  vc->datasourceSchedule_->refresh();
  return vc;
}

// The storing and reloading sit inside map, so they happen for whoever subscribes, be it the first
// load or refreshBoth. When the Unit reaches the subscriber, the schedule is already stored and
// the list reloaded. The schedule must be set before the reload, since the build reads it.
rx::Signal<rx::Unit> KWZeltScheduleViewController::refreshSchedule() {
  if (!manager_) return rx::Signal<rx::Unit>::empty();
  auto weak = platform::weakSelf(this);
  return manager_->zeltScheduleForGameAlias(opts_.gameAlias).map([weak](const KWZeltSchedule& schedule) {
    if (auto self = weak.lock()) {
      self->setSchedule(schedule);
      self->reloadList();
    }
    return rx::Unit{};
  });
}

rx::Signal<rx::Unit> KWZeltScheduleViewController::refreshLiveChannels() {
  auto live = liveDelegate_.lock();
  // Emits one value even without a delegate, because refreshBoth waits for a value from both
  // signals and would otherwise never reach its value handler.
  if (!live) return rx::Signal<rx::Unit>::just(rx::Unit{});
  auto weak = platform::weakSelf(this);
  // The answer itself is not used. The rebuild asks the delegate channel by channel through
  // isChannelOnline.
  return live->fetchLiveChannel().map([weak](const KWZeltGameLiveChannel&) {
    if (auto self = weak.lock()) self->reloadList();
    return rx::Unit{};
  });
}

void KWZeltScheduleViewController::reloadList() {
  if (datasourceSchedule_) datasourceSchedule_->refresh();
}

// Looks at the whole schedule and ignores the filters, so a filter that matches nothing gives an
// empty list and not the empty picture. Days whose channels have no programmes count as empty too.
bool KWZeltScheduleViewController::isScheduleEmpty() const {
  if (!schedule_) return true;
  return std::none_of(schedule_->dateChannelDetailMap.begin(), schedule_->dateChannelDetailMap.end(),
                      [](const auto& day) { return hasProgrammes(day.second); });
}

void KWZeltScheduleViewController::setSchedule(std::optional<KWZeltSchedule> schedule) {
  // Stored first because isScheduleEmpty reads the member. The views are checked one by one since
  // a schedule can arrive before viewDidLoad has made them. Rows are not rebuilt here, so a caller
  // must follow with reloadList.
  schedule_ = std::move(schedule);
  const bool empty = isScheduleEmpty();
  if (emptyScheduleImage_) emptyScheduleImage_->setHidden(!empty);
  for (auto* v : {btnDateFilter_.get(), btnChannelFilter_.get()})
    if (v) v->setHidden(empty);
  if (tableView_) tableView_->setHidden(empty);
}

std::string KWZeltScheduleViewController::dayText(WallTime day) const {
  return formattedYYYYDashMMDashDD(day);
}

void KWZeltScheduleViewController::buildSchedule(RZRootElement& root) {
  // Must come before the rows are made: they get this screen as their delegate, and its on-air
  // answers come from the map filled here. As a result each rebuild can also arm timers.
  calculateOnlineChannel();
  RZRootElement::Sections sections;
  if (schedule_) {
    if (selectedDate_) {
      if (auto s = buildDateSection(*selectedDate_)) sections.push_back(s);
    } else {
      for (const auto& day : schedule_->sortedDate)
        if (auto s = buildDateSection(day)) sections.push_back(s);
    }
  }
  root.setSections(std::move(sections));
}

std::shared_ptr<RZSectionElement> KWZeltScheduleViewController::buildDateSection(WallTime day) {
  if (!schedule_) return nullptr;
  auto dayIt = schedule_->dateChannelDetailMap.find(day);
  if (dayIt == schedule_->dateChannelDetailMap.end()) return nullptr;
  const auto& channels = dayIt->second;
  std::vector<KWZeltScheduleDetail> details;
  // A chosen channel narrows the day to its own list. With a single channel in the schedule its
  // list is taken in the order given, with no sorting. Otherwise the lists of all channels are
  // merged and sorted by start.
  if (selectedChannel_) {
    if (auto it = channels.find(selectedChannel_->channelId); it != channels.end()) details = it->second;
  } else if (schedule_->channelMap.size() == 1) {
    if (!channels.empty()) details = channels.begin()->second;
  } else {
    for (const auto& [id, list] : channels) details.insert(details.end(), list.begin(), list.end());
    // Programmes without a start go first, the rest by start time. The sort is stable and the
    // lists were appended in order of channel id, so with a at 18:00, b at 18:00 and an undated
    // one in b, the order is undated, a, b.
    std::stable_sort(details.begin(), details.end(), [](const auto& a, const auto& b) {
      if (!a.dateTime || !b.dateTime) return static_cast<bool>(a.dateTime) < static_cast<bool>(b.dateTime);
      return *a.dateTime < *b.dateTime;
    });
  }
  // No section at all for a day the filters leave without programmes, so no date header stands
  // over nothing. Callers must expect null.
  if (details.empty()) return nullptr;
  auto weak = platform::weakSelf(this);
  RZElement::Elements rows;
  for (auto& detail : details) {
    // The details are copies, so moving them into the rows leaves the stored schedule whole for
    // the next rebuild.
    auto row = std::make_shared<KWZeltScheduleElement>(std::move(detail), theme_, weak.lock());
    row->setOnTap([weak](RZElement& r) {
      if (auto self = weak.lock()) self->tappedChannelElement(r);
    });
    rows.push_back(row);
  }
  auto section = RZSectionElement::create(std::move(rows));
  section->setSectionColor(theme_.colorBackground());
  section->setHeaderView(KWZeltScheduleDateHeader::initWithTitle(dayText(day)));
  return section;
}

void KWZeltScheduleViewController::calculateOnlineChannel() {
  // Cleared before the early return, so without a live delegate or a schedule no programme counts
  // as on air, and no mark from an earlier build stays behind.
  onlineChannel_.clear();
  auto live = liveDelegate_.lock();
  if (!live || !schedule_) return;
  const WallTime now = platform::clock().now();
  const auto oneDay = std::chrono::hours(24);
  for (const auto& day : schedule_->sortedDate) {
    // Only days whose calendar distance from now is under a day: today and tomorrow.
    const auto distance = now - day;
    // With day values at midnight and now at Tuesday 15:00, Tuesday is 15 hours away and Wednesday
    // -9, so both stay; Monday at 39 and Thursday at -33 are skipped.
    if (distance >= oneDay || distance <= -oneDay) continue;
    auto dayIt = schedule_->dateChannelDetailMap.find(day);
    if (dayIt == schedule_->dateChannelDetailMap.end()) continue;
    for (const auto& [channelID, programmes] : dayIt->second) {
      // The walk goes from the last programme to the first and relies on the list being in
      // ascending order of start. Each future programme replaces next, so when a started one is
      // reached, next is the one right after it. With 14:00, 18:00 and 21:00 at 15:00, next
      // becomes 21:00, then 18:00, and 14:00 is found on air.
      const KWZeltScheduleDetail* next = nullptr;
      for (auto it = programmes.rbegin(); it != programmes.rend(); ++it) {
        if (!it->dateTime) continue;
        const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - *it->dateTime).count();
        // The cast to seconds cuts toward zero, so a start less than a second ahead gives 0 and
        // counts as already started.
        if (elapsed < 0) {
          next = &*it;
          continue;
        }
        // Whole hours, a started hour counting in full.
        const int64_t hours = elapsed / 3600 + (elapsed % 3600 > 0 ? 1 : 0);
        // Exactly 18000 seconds gives 5 and still counts; 18001 gives 6 and is passed over.
        // Earlier programmes are older still, so the channel then ends without an entry.
        if (hours > kOnAirHours) continue;
        // The live check guards the mark alone. The timer below is armed either way, so a channel
        // that is offline now is asked about again when its next programme starts.
        if (live->isChannelOnline(channelID)) onlineChannel_[channelID] = *it->dateTime;
        if (next && next->dateTime) {
          const WallTime start = *next->dateTime;
          if (start > now) {
            // Each rebuild comes past here again, so starts already handled are remembered. Two
            // channels that both go on at 18:00 share one timer, which is enough because its
            // refresh covers the whole schedule and the live channels.
            if (!dispatchRefreshDates_.count(start)) {
              dispatchRefreshDates_.insert(start);
              auto weak = platform::weakSelf(this);
              refreshTimers_.emplace_back(std::chrono::duration_cast<platform::Duration>(start - now),
                                          [weak] {
                                            if (auto self = weak.lock()) self->refreshBoth(true);
                                          });
            }
          } else {
            auto weak = platform::weakSelf(this);
            platform::dispatchMainAfter(platform::Duration::zero(), [weak] {
              if (auto self = weak.lock()) self->refreshBoth(true);
            });
          }
        }
        // The newest started programme inside the limit settles the channel; without this stop an
        // older one could overwrite it.
        break;
      }
    }
  }
}

// Waits until both requests have answered once and then ends the pull indicator. An error in
// either one ends it as well, so it does not keep spinning after a failure. Both requests already
// reload the list as they answer; rebuild asks for one more reload when the pair is complete.
void KWZeltScheduleViewController::refreshBoth(bool rebuild) {
  auto weak = platform::weakSelf(this);
  bothRefresh_ =
      rx::combineLatest(std::vector<rx::Signal<rx::Unit>>{refreshLiveChannels(), refreshSchedule()})
          .take(1)
          .subscribe(
              [weak, rebuild](const std::vector<rx::Unit>&) {
                auto self = weak.lock();
                if (!self) return;
                if (rebuild) self->reloadList();
                if (self->tableView_) kwEndLoading(*self->tableView_, true);
              },
              [weak](const platform::Error&) {
                auto self = weak.lock();
                if (self && self->tableView_) kwEndLoading(*self->tableView_, true);
              });
}

bool KWZeltScheduleViewController::isChannelOnlineForSchedule(const std::string& channelID,
                                                              const WallTime& dateTime) {
  // The map holds one start per channel, so both the channel and the start must match. If channel
  // a is on air since 14:00, its 18:00 row gets false.
  auto it = onlineChannel_.find(channelID);
  return it != onlineChannel_.end() && it->second == dateTime;
}

bool KWZeltScheduleViewController::isFollowed(const KWZeltScheduleDetail& detail) {
  return manager_ && manager_->isFollowingForScheduleDetail(detail);
}

void KWZeltScheduleViewController::tappedChannelElement(RZElement& row) {
  auto* element = dynamic_cast<KWZeltScheduleElement*>(&row);
  // The channel and the start are both needed to look up the on-air entry, so a row without either
  // ignores the tap. So does a row that is not on air.
  if (!element || !element->detail().channel || !element->detail().dateTime) return;
  const auto& id = element->detail().channel->channelId;
  if (!isChannelOnlineForSchedule(id, *element->detail().dateTime)) return;
  if (auto d = delegate_.lock()) d->ZeltScheduleViewControllerDidSelectChannel(*this, id);
}

void KWZeltScheduleViewController::ZeltScheduleElementDidToggleFollow(KWZeltScheduleElement& row) {
  if (manager_) manager_->toggleFollowForScheduleDetail(row.detail());
  // Rebuilds the rows so that the reminder state is asked for anew through isFollowed. The row
  // passed in belongs to the list being replaced, so do not use it after this call.
  reloadList();
}

// --- View --------------------------------------------------------------------------------

void KWZeltScheduleViewController::formatFilterButton(platform::ui::Button& button) {
  button.layer()->setBorderWidth(1);
  if (theme_.colorDivider()) button.layer()->setBorderColor(*theme_.colorDivider());
  button.layer()->setCornerRadius(9);
  button.setClipsToBounds(true);
  button.titleLabel()->setFont(KWTheme::fontOfSize(13));
  button.setTitleColor(theme_.colorTextMain());
}

void KWZeltScheduleViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  if (theme_.colorBackground()) view()->setBackgroundColor(*theme_.colorBackground());
  const bool light = opts_.theme != 0;
  // Pictures come in up to three steps: the bundled one at once, then a cached copy of the remote
  // one, then the loaded one when it arrives.
  emptyScheduleImage_ = std::make_shared<platform::ui::ImageView>(
      platform::ui::ImageAssets::shared().named(light ? "no-schedule-light" : "no-schedule-default"));
  emptyScheduleImage_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  emptyScheduleImage_->setAccessibilityIdentifier(kEmptyImageID);
  view()->addSubview(emptyScheduleImage_);
  const std::string remote = std::string(kEmptyPictureFolder) +
                             (light ? "no-schedule-default-light.jpg" : "no-schedule-default.jpg");
  if (auto url = platform::URL::parse(remote)) {
    if (auto cached = kwZeltCachedImage(*url)) emptyScheduleImage_->setImage(cached);
    // Loading can outlast the screen, so the callback holds the image view weakly.
    std::weak_ptr<platform::ui::ImageView> weakImage = emptyScheduleImage_;
    kwZeltLoadImage(*url, [weakImage](std::shared_ptr<platform::ui::Image> image) {
      if (auto view = weakImage.lock()) view->setImage(std::move(image));
    });
  }

  auto weak = platform::weakSelf(this);
  auto makeButton = [&](const char* id, void (KWZeltScheduleViewController::*action)()) {
    auto button = std::make_shared<platform::ui::Button>(platform::ui::ButtonType::Custom);
    button->setAccessibilityIdentifier(id);
    formatFilterButton(*button);
    // The handler outlives this function, so it captures weak and action by value, while
    // makeButton itself may capture by reference because it is used just below.
    button->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak, action](platform::ui::Control&) {
      if (auto self = weak.lock()) (self.get()->*action)();
    });
    view()->addSubview(button);
    return button;
  };
  btnDateFilter_ = makeButton(kDateFilterID, &KWZeltScheduleViewController::didTapFilterDate);
  btnChannelFilter_ = makeButton(kChannelFilterID, &KWZeltScheduleViewController::didTapFilterChannel);

  tableView_ = std::make_shared<platform::ui::TableView>(Rect{}, platform::ui::TableViewStyle::Plain);
  tableView_->setTableFooterView(std::make_shared<platform::ui::View>());
  if (theme_.colorBackground()) tableView_->setBackgroundColor(*theme_.colorBackground());
  datasourceSchedule_->setTableView(tableView_);
  tableView_->setDataSource(datasourceSchedule_);
  tableView_->setDelegate(datasourceSchedule_);
  view()->addSubview(tableView_);
  // No extra rebuild is asked for, since the two refreshes reload the list themselves.
  kwAddPullToRefresh(*tableView_, [weak] {
    if (auto self = weak.lock()) self->refreshBoth(false);
  });
  updateFilterButtons();
  viewDidLayoutSubviews();
  // Passes the stored schedule back in to set what is hidden, because one that came from the cache
  // or an early answer found no views to act on.
  setSchedule(schedule_);
  reloadList();
}

void KWZeltScheduleViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  // The table is created last in viewDidLoad, so once it exists the picture and both buttons do
  // too and can be used below unchecked.
  if (!tableView_) return;
  const auto b = view()->bounds();
  emptyScheduleImage_->setFrame(b);
  // The 30 is a margin of 10 on each side plus a gap of 10. A view 375 wide gives buttons of
  // 172.5, at 10 and at 192.5, and the table starts at 10 + 25 + 10 = 45. The lower bound of 0
  // keeps a view narrower than 30 from giving a negative width.
  const double width = std::max(0.0, (b.size.width - 30) / 2);
  btnDateFilter_->setFrame(Rect{10, 10, width, 25});
  btnChannelFilter_->setFrame(Rect{btnDateFilter_->frame().maxX() + 10, 10, width, 25});
  const double top = btnDateFilter_->frame().maxY() + 10;
  tableView_->setFrame(Rect{0, top, b.size.width, std::max(0.0, b.size.height - top)});
}

void KWZeltScheduleViewController::viewWillAppear(bool animated) {
  KWViewController::viewWillAppear(animated);
  // Live channels are asked for at each appearance; the schedule is not, as it is requested on
  // creation, by pulling and by the timers.
  liveRefresh_ = refreshLiveChannels().subscribe([](const rx::Unit&) {}, [](const platform::Error&) {});
}

void KWZeltScheduleViewController::viewWillDisappear(bool animated) {
  KWViewController::viewWillDisappear(animated);
  auto presented = presentedViewController();
  // The null check matters: a popover that was never opened is null too, so with nothing presented
  // the comparison would match and dismiss. Other presented screens are left alone.
  if (presented && (presented == dateFilter_ || presented == channelFilter_)) dismissViewController(animated);
}

// --- Filters -------------------------------------------------------------------------------

void KWZeltScheduleViewController::updateFilterButtons() {
  // Filters can be set before the view loads. Both buttons are made together, so checking one is
  // enough.
  if (!btnDateFilter_) return;
  const auto language = kwLanguageOf(*this);
  btnDateFilter_->setTitle(selectedDate_ ? dayText(*selectedDate_)
                                         : language->localizedPhrase("ky_qk_select_date"));
  btnChannelFilter_->setTitle(selectedChannel_ ? selectedChannel_->channelTitle
                                               : language->localizedPhrase("ky_qk_select_channel"));
}

void KWZeltScheduleViewController::didTapFilterDate() {
  // The button is dereferenced here, so the view must have loaded; the same holds for the channel
  // filter.
  toggleFilter(dateFilter_, datasourceDateFilter_, *btnDateFilter_);
}

void KWZeltScheduleViewController::didTapFilterChannel() {
  toggleFilter(channelFilter_, datasourceChannelFilter_, *btnChannelFilter_);
}

void KWZeltScheduleViewController::toggleFilter(std::shared_ptr<KWPopoverController>& popover,
                                                const std::shared_ptr<RZElementsDatasource>& datasource,
                                                platform::ui::Button& button) {
  if (popover && presentedViewController() == popover) {
    dismissViewController(true);
    return;
  }
  // The popover is a reference to the member, so what is created here is kept for later openings
  // and can be recognised when it has to be dismissed.
  if (!popover) {
    const auto b = view()->bounds();
    const auto origin =
        view()->convertPoint(platform::ui::Point{b.origin.x + 10, button.frame().maxY()}, nullptr);
    // For a view of 375 by 600 the container is 355 wide and 450 high. It starts 10 in from the
    // left, which is why 10 is taken off the button's centre below: 96.25 becomes 86.25 for the
    // date button.
    const Rect container{origin.x, origin.y, std::max(0.0, b.size.width - 20), b.size.height * 0.75};
    popover = KWPopoverController::create(button.frame().center().x - 10, container, datasource,
                                          platform::ui::Color::whiteColor());
  }
  // Filter lists are not refreshed when a schedule arrives or a choice changes, so they are
  // rebuilt here before being shown, with current days, channels and ticks.
  datasource->refresh();
  presentViewController(popover, true);
}

std::shared_ptr<RZElement> KWZeltScheduleViewController::filterRow(
    const std::string& title, const std::shared_ptr<platform::ui::Image>& icon, double iconSize,
    bool ticked) {
  auto row = KWLabelElement::create(title);
  row->setTitleColor(platform::ui::Color::black());
  row->setTitleFont(KWTheme::fontOfSize(11));
  if (icon) {
    row->setIcon(icon);
    row->setIconSize(iconSize);
  }
  row->setBorderStyle(RZElementBorderStyleBottom);
  row->setCellAccessoryType(ticked ? 3 : 0);
  return row;
}

void KWZeltScheduleViewController::buildDateFilter(RZRootElement& root) {
  auto weak = platform::weakSelf(this);
  RZElement::Elements rows;
  auto all = filterRow(kwPhraseOf(this, "ky_label_all"), nullptr, 0, !selectedDate_);
  all->setOnTap([weak](RZElement&) {
    if (auto self = weak.lock()) self->selectDate(std::nullopt);
  });
  rows.push_back(all);
  if (schedule_) {
    for (const auto& day : schedule_->sortedDate) {
      // An unset selectedDate_ equals no day, so then the row for all days is the one ticked.
      auto row = filterRow(dayText(day), imgAlarm_, 10, selectedDate_ == day);
      row->setOnTap([weak, day](RZElement&) {
        if (auto self = weak.lock()) self->selectDate(day);
      });
      rows.push_back(row);
    }
  }
  auto section = RZSectionElement::create(std::move(rows));
  section->setHeaderView(dateFilterTitle_);
  root.setSections({section});
}

void KWZeltScheduleViewController::buildChannelFilter(RZRootElement& root) {
  auto weak = platform::weakSelf(this);
  RZElement::Elements rows;
  auto all = filterRow(kwPhraseOf(this, "ky_label_all"), nullptr, 0, !selectedChannel_);
  all->setOnTap([weak](RZElement&) {
    if (auto self = weak.lock()) self->selectChannel(nullptr);
  });
  rows.push_back(all);
  std::vector<std::shared_ptr<const KWZeltScheduleChannel>> channels;
  if (schedule_) {
    // With a day chosen, the channels are those of that day in the order the schedule gives, and
    // an id without an entry in channelMap is left out. Without one, all channels are listed by
    // title.
    if (selectedDate_) {
      if (auto it = schedule_->sortedDateChannelMap.find(*selectedDate_);
          it != schedule_->sortedDateChannelMap.end())
        for (const auto& id : it->second)
          if (auto c = schedule_->channelMap.find(id); c != schedule_->channelMap.end())
            channels.push_back(c->second);
    } else {
      for (const auto& [id, c] : schedule_->channelMap) channels.push_back(c);
      std::stable_sort(channels.begin(), channels.end(),
                       [](const auto& a, const auto& b) { return a->channelTitle < b->channelTitle; });
    }
  }
  for (const auto& channel : channels) {
    // Compared by id and not by pointer, because the selected channel may be an object from an
    // earlier schedule.
    const bool ticked = selectedChannel_ && selectedChannel_->channelId == channel->channelId;
    auto row = filterRow(channel->channelTitle, imgChannel_, 20, ticked);
    // Holding the channel itself keeps it alive for the tap even if a new schedule has replaced
    // the old one by then.
    row->setOnTap([weak, channel](RZElement&) {
      if (auto self = weak.lock()) self->selectChannel(channel);
    });
    rows.push_back(row);
  }
  auto section = RZSectionElement::create(std::move(rows));
  section->setHeaderView(channelFilterTitle_);
  root.setSections({section});
}

void KWZeltScheduleViewController::selectDate(std::optional<WallTime> day) {
  selectedDate_ = day;
  // Choosing all days keeps the channel. Only a specific day can conflict with it: with channel a
  // chosen and a day where just b has programmes, the channel filter falls back to all.
  if (day && selectedChannel_ && schedule_) {
    // A channel without programmes on the chosen day would leave the list empty.
    bool has = false;
    if (auto it = schedule_->dateChannelDetailMap.find(*day); it != schedule_->dateChannelDetailMap.end())
      if (auto c = it->second.find(selectedChannel_->channelId); c != it->second.end())
        has = !c->second.empty();
    if (!has) selectedChannel_ = nullptr;
  }
  afterFilterTap();
}

void KWZeltScheduleViewController::selectChannel(std::shared_ptr<const KWZeltScheduleChannel> channel) {
  // Null means all channels. The day needs no check in return, because with a day chosen the
  // popover offers that day's channels.
  selectedChannel_ = std::move(channel);
  afterFilterTap();
}

void KWZeltScheduleViewController::afterFilterTap() {
  updateFilterButtons();
  reloadList();
  // Scrolls to the top after the reload, since the new list can be much shorter than the position
  // the old one was scrolled to.
  if (tableView_) tableView_->setContentOffset(platform::ui::Point{0, 0}, true);
  auto presented = presentedViewController();
  if (presented && (presented == dateFilter_ || presented == channelFilter_)) dismissViewController(true);
}

}  // namespace tolvan
