/*
 * Turns the logic's schedule and the paging state of each end into table sections, and scroll
 * events into page requests. Changes take one path: the schedule and the states are updated first,
 * then refresh() rebuilds the sections from them, and the anchor is located again because an end
 * section that comes or goes shifts the section numbers. Pages are asked for while scrolling, and
 * an answer counts only if no newer first page has been applied since. Callbacks hold the
 * datasource weakly, so one that runs after its release does nothing.
 */
#include "tournaments/screens/TournamentScheduleDatasource.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "tournaments/schedule/TournamentScheduleLogic.h"
#include "tournaments/screens/KWTournamentDateSectionHeaderView.h"
#include "tournaments/screens/KWTournamentElement.h"
#include "tournaments/screens/KWTournamentMatchElement.h"
#include "tournaments/screens/KWTournamentMatchEmptyElement.h"
#include "tournaments/screens/KWTournamentNoMoreElement.h"
#include "tournaments/screens/TournamentScheduleAnchor.h"
#include "ui/elements/KWSpacingElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZRowGroup.h"
#include "ui/elements/RZSectionElement.h"
#include "webapi/KWRequestRetryConfig.h"
#include "webapi/KWRequestRetryHelper.h"

namespace tolvan {

using platform::ui::IndexPath;
using Results = std::shared_ptr<const KWTournamentScheduleResultsObject>;

namespace {

std::shared_ptr<RZSectionElement> sectionOf(std::shared_ptr<RZElement> row) {
  return RZSectionElement::create({std::move(row)});
}

std::shared_ptr<KWTournamentNoMoreElement> noMoreOfType(uint32_t type) {
  auto row = std::make_shared<KWTournamentNoMoreElement>();
  row->setType(type);
  return row;
}

// Empty for loading, no-more and empty-row sections, which are built without a date header;
// locateAnchor and keepReadingPosition tell the day sections apart by this.
std::optional<platform::WallTime> headerDate(const RZSectionElement& section) {
  auto* header = dynamic_cast<KWTournamentDateSectionHeaderView*>(section.headerView().get());
  return header ? std::optional<platform::WallTime>(header->date()) : std::nullopt;
}

}  // namespace

// The four end sections are made once and put back by each rebuild, so they can be recognised by
// pointer and a no-more row keeps its visibility across rebuilds.
TournamentScheduleDatasource::TournamentScheduleDatasource(
    std::shared_ptr<TournamentScheduleLogic> logic,
    std::weak_ptr<TournamentScheduleDatasourceDelegate> delegate)
    : delegate_(std::move(delegate)),
      logic_(std::move(logic)),
      topLoadingSection_(sectionOf(std::make_shared<KWLoadingElement>())),
      bottomLoadingSection_(sectionOf(std::make_shared<KWLoadingElement>())),
      topNoMoreSection_(sectionOf(noMoreOfType(0))),
      bottomNoMoreSection_(sectionOf(noMoreOfType(1))) {}

TournamentScheduleDatasource::~TournamentScheduleDatasource() {
  // Ends the retry helper; later answers find no datasource.
  released_.sendNext(rx::Unit());
  released_.sendCompleted();
}

std::shared_ptr<TournamentScheduleDatasource> TournamentScheduleDatasource::initWithTableView(
    const std::shared_ptr<platform::ui::TableView>& tableView, std::shared_ptr<TournamentScheduleLogic> logic,
    std::weak_ptr<TournamentScheduleDatasourceDelegate> delegate) {
  auto datasource = std::make_shared<TournamentScheduleDatasource>(std::move(logic), std::move(delegate));
  datasource->setUp(tableView, {}, false);
  // Not done in the constructor: the load takes a weak pointer to this object, which can be locked
  // only once a shared_ptr owns it.
  datasource->startFirstLoad();
  return datasource;
}

void TournamentScheduleDatasource::startFirstLoad() {
  auto config = std::make_shared<KWRequestRetryConfigReachability>(released_.signal());
  auto weak = platform::weakSelf(this);
  retryHelper_ = KWRequestRetryHelper::create(
      [weak]() -> std::optional<rx::Signal<std::any>> {
        auto self = weak.lock();
        if (!self) return std::nullopt;
        return self->loadScheduleWithIsUserTriggered(false).map([](const Results& r) { return std::any(r); });
      },
      config, {}, {});
  // Asked for before the request starts, so that an answer arriving at once hides the indicator
  // after it was shown, not before.
  if (auto d = delegate_.lock()) d->tournamentScheduleDatasourceRequireShowLoading(*this);
  // The value is ignored here because loadScheduleWithIsUserTriggered has already attached the
  // handling to the signal.
  retryHelper_->signal().subscribe(lifetime_, [](const std::any&) {});
  retryHelper_->startRequest();
}

// The first load and a user's reload share this handling, which runs once the caller subscribes.
// An error only hides the indicator: the schedule, the paging states and the generation stay, so a
// page already under way is still accepted.
rx::Signal<Results> TournamentScheduleDatasource::loadScheduleWithIsUserTriggered(bool isUserTriggered) {
  auto weak = platform::weakSelf(this);
  return logic_->fetchScheduleWithIsUserTriggered(isUserTriggered)
      .doNext([weak](const Results& results) {
        auto self = weak.lock();
        if (!self || !results) return;
        if (auto d = self->delegate_.lock()) d->tournamentScheduleDatasourceRequireHideLoading(*self);
        self->applyFirstPage(*results);
      })
      .doError([weak](const platform::Error&) {
        auto self = weak.lock();
        if (!self) return;
        if (auto d = self->delegate_.lock()) d->tournamentScheduleDatasourceRequireHideLoading(*self);
      });
}

// The new generation makes pages still under way stale, and both states are overwritten so that no
// end stays in fetching for an answer that will be dropped. All of this precedes refresh(), which
// builds from it, and the scroll comes last because the rebuild locates the anchor.
void TournamentScheduleDatasource::applyFirstPage(const KWTournamentScheduleResultsObject& results) {
  ++firstPageGeneration_;
  earlierWaitsForPerson_ = laterWaitsForPerson_ = false;
  logic_->updateSchedule(results.schedule);
  previousFetchState_ = results.hasMorePrevious ? FetchState::ready : FetchState::noMore;
  nextFetchState_ = results.hasMoreNext ? FetchState::ready : FetchState::noMore;
  refresh();
  scrollToAnchorAnimated(false);
}

void TournamentScheduleDatasource::buildElements() {
  const auto& schedule = logic_->schedule();
  if (!schedule) return;
  auto weak = platform::weakSelf(this);
  std::vector<std::shared_ptr<RZSectionElement>> sections;
  bool anyMatch = false;
  for (const auto& day : schedule->tournamentScheduleByDate()) {
    // A day gets its section even when none of its entries has matches; it then shows a header
    // without rows.
    auto section = std::make_shared<RZSectionElement>();
    section->setHeaderView(KWTournamentDateSectionHeaderView::initWithDate(day.date));
    RZElement::Elements rows;
    for (const auto& entry : day.tournamentArr) {
      if (!entry.matchArr || entry.matchArr->empty()) continue;
      anyMatch = true;
      const KWTournamentBasicInfo tournament = entry.tournament.value_or(KWTournamentBasicInfo{});
      // An entry without its tournament lists its matches without a row above them.
      if (logic_->showTournamentHeader() && entry.tournament) {
        auto row = std::make_shared<KWTournamentElement>(tournament);
        row->setOnTap([weak](RZElement& element) {
          auto self = weak.lock();
          auto* own = dynamic_cast<KWTournamentElement*>(&element);
          if (!self || !own) return;
          if (auto d = self->delegate_.lock())
            d->tournamentScheduleDatasourceDidTapTournament(*self, own->tournament());
        });
        rows.push_back(row);
      }
      for (const auto& match : *entry.matchArr) {
        auto row = std::make_shared<KWTournamentMatchElement>(match);
        // The closure copies the match and the tournament, since it outlives this loop and the
        // schedule may be replaced meanwhile.
        row->setOnTap([weak, match, tournament](RZElement& element) {
          auto self = weak.lock();
          auto d = self ? self->delegate_.lock() : nullptr;
          if (!d) return;
          auto* own = dynamic_cast<KWTournamentMatchElement*>(&element);
          const auto& m = own ? own->tournamentMatch() : match;
          auto cell = element.cell();
          // The stream needs a cell to start from; without one the match screen opens. Of three
          // matches marked to open directly, a playing one with channel 1001 goes to the stream,
          // while one with channel 0 and one that has ended go to the match screen.
          if (m.opensLiveChannelAtOnce() && cell) {
            d->tournamentScheduleDatasourceDidTapTarpoForMatch(*self, m, *cell);
          } else {
            d->tournamentScheduleDatasourceDidTapTournamentMatch(*self, match, tournament);
          }
        });
        rows.push_back(row);
      }
    }
    rz_closeRowGroup(rows);
    section->setRows(std::move(rows));
    sections.push_back(section);
  }
  // While either end may still bring days, the day sections stay, even if they are headers only.
  // Once both are exhausted without a match, the empty row replaces everything, the no-more rows
  // included.
  if (!anyMatch && previousFetchState_ == FetchState::noMore && nextFetchState_ == FetchState::noMore) {
    auto empty = std::make_shared<KWTournamentMatchEmptyElement>();
    empty->setIcon(platform::ui::ImageAssets::shared().named(kEmptyImage));
    empty->setEmptyText(logic_->emptyStr());
    sections = {sectionOf(empty)};
  } else {
    // An end has one state, so it gets one section at most, and none while it is ready.
    if (previousFetchState_ == FetchState::fetching) sections.insert(sections.begin(), topLoadingSection_);
    if (previousFetchState_ == FetchState::noMore) sections.insert(sections.begin(), topNoMoreSection_);
    if (nextFetchState_ == FetchState::fetching) sections.push_back(bottomLoadingSection_);
    if (nextFetchState_ == FetchState::noMore) sections.push_back(bottomNoMoreSection_);
  }
  rootElement()->setSections(std::move(sections));
  // Section numbers are final only here: with a top section inserted, the first day is section 1,
  // not 0.
  locateAnchor();
}

// The whole list is searched for a live match before any date is looked at, so one from two days
// ago beats today. As the second match under a tournament row in section 0, it gives row 2 of
// section 0.
void TournamentScheduleDatasource::locateAnchor() {
  const auto& sections = rootElement()->sections();
  for (size_t s = 0; s < sections.size(); ++s) {
    const auto& rows = sections[s]->rows();
    for (size_t r = 0; r < rows.size(); ++r) {
      auto* match = dynamic_cast<KWTournamentMatchElement*>(rows[r].get());
      if (match && match->tournamentMatch().matchState == KWTournamentMatchStatePlaying) {
        anchor_ = Anchor{IndexPath::forRow(static_cast<int64_t>(r), static_cast<int64_t>(s)),
                         AnchorType::liveMatch};
        return;
      }
    }
  }
  std::vector<TournamentScheduleDaySection> days;
  for (size_t s = 0; s < sections.size(); ++s) {
    // The anchor points at row 0, so a day without rows cannot serve as one.
    if (sections[s]->rows().empty()) continue;
    if (auto date = headerDate(*sections[s])) days.push_back({static_cast<int64_t>(s), *date});
  }
  auto today = tournamentScheduleTodaySection(days, platform::clock().now());
  anchor_ =
      today ? std::optional<Anchor>(Anchor{IndexPath::forRow(0, *today), AnchorType::today}) : std::nullopt;
}

// The stored path fits only the sections of the latest rebuild, so a caller that changes the
// schedule must refresh first. Without an anchor the list stays where it is.
void TournamentScheduleDatasource::scrollToAnchorAnimated(bool animated) {
  auto table = tableView();
  if (!anchor_ || !table) return;
  table->scrollToRow(anchor_->indexPath,
                     anchor_->type == AnchorType::liveMatch ? platform::ui::TableViewScrollPosition::Middle
                                                            : platform::ui::TableViewScrollPosition::Top,
                     animated);
}

std::shared_ptr<KWTournamentNoMoreElement> TournamentScheduleDatasource::noMoreRow(
    const RZSectionElement& section) const {
  return section.rows().empty()
             ? nullptr
             : std::dynamic_pointer_cast<KWTournamentNoMoreElement>(section.rows().front());
}

// Touches a row only while its section is in the list. The rows are used without a null check
// because the constructor gives each no-more section exactly that row and nothing here replaces
// it.
void TournamentScheduleDatasource::setNoMoreElementsVisible(bool visible) {
  const auto& sections = rootElement()->sections();
  if (sections.empty()) return;
  if (sections.front() == topNoMoreSection_) noMoreRow(*topNoMoreSection_)->setVisible(visible);
  if (sections.size() >= 2 && sections.back() == bottomNoMoreSection_)
    noMoreRow(*bottomNoMoreSection_)->setVisible(visible);
}

void TournamentScheduleDatasource::scrollViewWillBeginDragging(platform::ui::ScrollView& scrollView) {
  const double limit = scrollView.contentSize().height - scrollView.frame().height();
  // Held within the content, so a drag that begins while the list is pulled 40 points past the top
  // starts from 0, not -40.
  prevContentOffsetY_ = std::min(std::max(scrollView.contentOffset().y, 0.0), limit);
  earlierWaitsForPerson_ = laterWaitsForPerson_ = false;
  // A finger put down while the list still decelerates finds the flag set, so the rows are not
  // shown again; the waiting ends above are released all the same.
  if (!isDragging_) {
    isDragging_ = true;
    setNoMoreElementsVisible(true);
  }
}

// A drag counts as lasting through the deceleration, so movement is still reported then;
// scrollViewDidEndDecelerating closes it in that case.
void TournamentScheduleDatasource::scrollViewDidEndDragging(platform::ui::ScrollView&, bool willDecelerate) {
  if (willDecelerate || !isDragging_) return;
  isDragging_ = false;
  setNoMoreElementsVisible(false);
}

void TournamentScheduleDatasource::scrollViewDidEndDecelerating(platform::ui::ScrollView&) {
  if (!isDragging_) return;
  isDragging_ = false;
  setNoMoreElementsVisible(false);
}

// Runs for scrolls made by code as well: movement is reported only during a drag, but paging and
// the anchor's place are checked on every event.
void TournamentScheduleDatasource::scrollViewDidScroll(platform::ui::ScrollView& scrollView) {
  const double y = scrollView.contentOffset().y;
  if (isDragging_) {
    const double limit = scrollView.contentSize().height - scrollView.frame().height();
    // Overshoot is left out at both ends. From 200, a scroll to 260 reports 60, one to -40 reports
    // -260 and one on to -80 nothing. Going 50 past the bottom also reports nothing but remembers
    // the limit, so coming back to 10 above the bottom reports -10.
    double movement = 0, remembered = 0;
    if (y <= 0) {
      // Crossing the top counts only as far as the top.
      movement = prevContentOffsetY_ > 0 ? -prevContentOffsetY_ : 0;
      remembered = 0;
    } else if (y < limit) {
      movement = y - prevContentOffsetY_;
      remembered = y;
    } else {
      movement = 0;
      remembered = limit;
    }
    if (std::fabs(movement) > 2.220446049250313e-16) {
      if (auto d = delegate_.lock()) d->tournamentScheduleDatasourceDidScroll(*this, movement);
    }
    prevContentOffsetY_ = remembered;
  }
  auto hasDays = [this] {
    const auto& schedule = logic_->schedule();
    return schedule && !schedule->tournamentScheduleByDate().empty();
  };
  // With a content height of 1000, a visible height of 300 and an offset of 670, 30 points remain
  // below, which is near enough to ask. A list shorter than its view is near both ends at once.
  const double belowVisible = scrollView.contentSize().height - y - scrollView.bounds().height();
  if (belowVisible < kNearEnd && nextFetchState_ == FetchState::ready && !laterWaitsForPerson_) {
    // Pages are asked for relative to a loaded day; with none there is nothing to start from, so
    // the end closes instead.
    if (!hasDays()) {
      nextFetchState_ = FetchState::noMore;
      refresh();
      return;
    }
    // Set before refresh(), since the rebuild can cause another scroll event; finding the end
    // still ready, that event would send a second request.
    nextFetchState_ = FetchState::fetching;
    refresh();
    requestLaterPage();
  }
  if (y < kNearEnd && previousFetchState_ == FetchState::ready && !earlierWaitsForPerson_) {
    if (!hasDays()) {
      previousFetchState_ = FetchState::noMore;
      refresh();
      return;
    }
    previousFetchState_ = FetchState::fetching;
    refresh();
    requestEarlierPage();
  }
  auto table = tableView();
  if (!anchor_ || !table) return;
  const auto visible = table->indexPathsForVisibleRows();
  if (visible.empty()) return;
  const int64_t first = visible.front().section, last = visible.back().section;
  const int64_t anchorSection = anchor_->indexPath.section;
  // Only section numbers are compared: with sections 3 to 5 visible, an anchor in section 1 gives
  // 3, one in section 7 gives 2 and one in section 4 gives 1.
  const uint32_t mode = anchorSection < first ? 3 : (last < anchorSection ? 2 : 1);
  if (auto d = delegate_.lock()) d->tournamentScheduleDatasourceRequireShowAnchor(*this, mode);
}

void TournamentScheduleDatasource::requestLaterPage() {
  auto weak = platform::weakSelf(this);
  // Taken when the request is made, so the answer can be checked against the count at its arrival.
  // An error is passed on as a null page, which lets one handler deal with both outcomes.
  const uint64_t generation = firstPageGeneration_;
  logic_->fetchNextBatch().subscribe(
      lifetime_,
      [weak, generation](const Page& page) {
        if (auto self = weak.lock()) self->didReceiveLaterPage(page, generation);
      },
      [weak, generation](const platform::Error&) {
        if (auto self = weak.lock()) self->didReceiveLaterPage(nullptr, generation);
      });
}

void TournamentScheduleDatasource::requestEarlierPage() {
  auto weak = platform::weakSelf(this);
  const uint64_t generation = firstPageGeneration_;
  logic_->fetchPrevBatch().subscribe(
      lifetime_,
      [weak, generation](const Page& page) {
        if (auto self = weak.lock()) self->didReceiveEarlierPage(page, generation);
      },
      [weak, generation](const platform::Error&) {
        if (auto self = weak.lock()) self->didReceiveEarlierPage(nullptr, generation);
      });
}

// Needs no scroll correction, unlike an earlier page, because the new days are added below what is
// being read.
void TournamentScheduleDatasource::didReceiveLaterPage(const Page& page, uint64_t generation) {
  // Days of a schedule that a reload has replaced: older than what is shown.
  if (generation != firstPageGeneration_) return;
  if (page) {
    logic_->updateScheduleWithBatch(page->scheduleArr);
    nextFetchState_ = page->hasMoreNext ? FetchState::ready : FetchState::noMore;
  } else {
    nextFetchState_ = FetchState::ready;
    // Must be set before refresh(): the end is ready again, and the rebuild's scroll event would
    // otherwise ask at once.
    laterWaitsForPerson_ = true;
  }
  refresh();
}

void TournamentScheduleDatasource::didReceiveEarlierPage(const Page& page, uint64_t generation) {
  // A stale answer must leave the state alone too: the end may already be fetching for the new
  // schedule, and setting it to ready would allow a second request.
  if (generation != firstPageGeneration_) return;
  if (!page) {
    // A failure or a non-result: the top may ask again, and its loading row goes.
    previousFetchState_ = FetchState::ready;
    earlierWaitsForPerson_ = true;
    refresh();
    return;
  }
  // Read before the merge, after which the front of the schedule may be one of the new days.
  std::optional<platform::WallTime> formerFirstDay;
  if (const auto& schedule = logic_->schedule(); schedule && !schedule->tournamentScheduleByDate().empty())
    formerFirstDay = schedule->tournamentScheduleByDate().front().date;
  logic_->updateScheduleWithBatch(page->scheduleArr);
  previousFetchState_ = page->hasMorePrevious ? FetchState::ready : FetchState::noMore;
  refresh();
  keepReadingPosition(formerFirstDay);
}

// Finds the day that used to be first and puts the last row above it at the top of the table. When
// days -4 and -3 arrive above today, with a no-more section on top, today becomes section 3 and
// the last row of section 2 is scrolled to.
void TournamentScheduleDatasource::keepReadingPosition(
    const std::optional<platform::WallTime>& formerFirstDay) {
  auto table = tableView();
  if (!formerFirstDay || !table) return;
  const auto& sections = rootElement()->sections();
  for (size_t i = 0; i < sections.size(); ++i) {
    // Sections without a date header give an empty optional, which cannot equal the date checked
    // above.
    if (headerDate(*sections[i]) != formerFirstDay) continue;
    // Visits i - 1 down to 0, and nothing when i is 0, without the unsigned index wrapping inside
    // the loop. Days without rows are passed over, as they have no row to scroll to.
    for (size_t k = i; k-- > 0;) {
      const auto& rows = sections[k]->rows();
      if (rows.empty()) continue;
      table->scrollToRow(IndexPath::forRow(static_cast<int64_t>(rows.size()) - 1, static_cast<int64_t>(k)),
                         platform::ui::TableViewScrollPosition::Top, false);
      return;
    }
    return;
  }
}

}  // namespace tolvan
