/*
 * Loads the home schedule, turns it into table sections and adds earlier or later days as the user
 * scrolls. A full fetch replaces schedule_, rebuilds the rows and scrolls to the anchor, which is
 * the first match in progress or else the day nearest to today. Each end of the list has a fetch
 * state: 0 when more can be asked for, 1 when a page is wanted and a loading row shows, 2 when
 * there is no more. Scrolling near an end sets 1, requestPages() sends the request, and the merged
 * page sets 0 or 2. Callbacks hold the datasource weakly, and the delegate receives loading, tap
 * and badge events.
 */
#include "tournaments/screens/KWTournamentHomeDatasource.h"

#include <any>

#include "hub/KWClientStream.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/TableView.h"
#include "platform/ui/UiNotifications.h"
#include "tournaments/data/KWTournamentManager.h"
#include "tournaments/screens/KWTournamentDateSectionHeaderView.h"
#include "tournaments/screens/KWTournamentElement.h"
#include "tournaments/screens/KWTournamentMatchElement.h"
#include "tournaments/screens/KWTournamentNoMoreElement.h"
#include "tournaments/screens/TournamentScheduleAnchor.h"
#include "ui/elements/KWSpacingElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZRowGroup.h"
#include "ui/elements/RZSectionElement.h"
#include "util/KWErrorUtility.h"
#include "util/KWLog.h"
#include "webapi/KWRequestRetryConfig.h"
#include "webapi/KWRequestRetryHelper.h"

namespace tolvan {

using platform::ui::IndexPath;
using Results = std::shared_ptr<const KWTournamentScheduleResultsObject>;
using Page = std::shared_ptr<const KWTournamentScheduleByDayResultsObject>;

namespace {

// Loading and no-more sections have no date header and give no value, which is how the searches
// below tell them from days.
std::optional<platform::WallTime> dateOfHeader(const RZSectionElement& section) {
  auto* header = dynamic_cast<KWTournamentDateSectionHeaderView*>(section.headerView().get());
  return header ? std::optional<platform::WallTime>(header->date()) : std::nullopt;
}

// Type 0 is the row at the top of the list, 1 the one at the bottom.
std::shared_ptr<RZSectionElement> noMoreSection(uint32_t type) {
  auto row = std::make_shared<KWTournamentNoMoreElement>();
  row->setType(type);
  return RZSectionElement::create({row});
}

}  // namespace

KWTournamentHomeDatasource::KWTournamentHomeDatasource(
    const KWTournamentOpts& opts, std::weak_ptr<KWTournamentHomeDatasourceDelegate> delegate,
    KWScreenContext context)
    : opts_(opts),
      delegate_(std::move(delegate)),
      context_(std::move(context)),
      topLoadingSection_(RZSectionElement::create({std::make_shared<KWLoadingElement>()})),
      bottomLoadingSection_(RZSectionElement::create({std::make_shared<KWLoadingElement>()})) {}

// The retry configurations hold this signal, so they learn here that the datasource is gone.
KWTournamentHomeDatasource::~KWTournamentHomeDatasource() {
  released_.sendNext(rx::Unit());
  released_.sendCompleted();
}

// The order matters: setUp() connects the table before start() can bring results that scroll it,
// and start() needs a shared pointer to exist because it takes a weak one to itself.
std::shared_ptr<KWTournamentHomeDatasource> KWTournamentHomeDatasource::initWithTableView(
    const std::shared_ptr<platform::ui::TableView>& tableView, const KWTournamentOpts& opts,
    std::weak_ptr<KWTournamentHomeDatasourceDelegate> delegate, KWScreenContext context) {
  auto datasource = std::make_shared<KWTournamentHomeDatasource>(opts, std::move(delegate), context);
  datasource->setUp(tableView, {}, false);
  datasource->start();
  return datasource;
}

std::shared_ptr<KWTournamentManager> KWTournamentHomeDatasource::manager() const {
  auto hub = context_.lockHub();
  return hub ? hub->manager<KWTournamentManager>() : nullptr;
}

void KWTournamentHomeDatasource::start() {
  auto weak = platform::weakSelf(this);
  auto helper = KWRequestRetryHelper::create(
      [weak]() -> std::optional<rx::Signal<std::any>> {
        // Without the datasource there is nothing to ask, so an attempt after its end yields no
        // request.
        auto self = weak.lock();
        if (!self) return std::nullopt;
        return self->fetchScheduleIsUserTriggered(false).map([](const Results& r) { return std::any(r); });
      },
      std::make_shared<KWRequestRetryConfigReachability>(released_.signal()), {}, {});
  helpers_.push_back(helper);
  if (auto d = delegate_.lock()) d->tournamentDatasourceRequireShowLoading(*this);
  // The results are handled in fetchScheduleIsUserTriggered(), so the subscriber has nothing left
  // to do.
  helper->signal().subscribe(lifetime_, [](const std::any&) {});
  helper->startRequest();
  // Coming back to the foreground loads the whole schedule again, without the retry helper and the
  // loading display of the first load.
  becomeActive_ = platform::NotificationCenter::defaultCenter().addObserverForName(
      platform::ui::kApplicationDidBecomeActiveNotification, nullptr, [weak](const platform::Notification&) {
        if (auto self = weak.lock())
          self->fetchScheduleIsUserTriggered(false).subscribe(self->lifetime_, [](const Results&) {});
      });
}

// The work hangs on the returned signal as side effects, so both callers, the first load and the
// foreground reload, get the same handling just by subscribing.
rx::Signal<Results> KWTournamentHomeDatasource::fetchScheduleIsUserTriggered(bool flag) {
  auto tournaments = manager();
  if (!tournaments) return rx::Signal<Results>::error(KWErrorUtility::nilResultError());
  auto weak = platform::weakSelf(this);
  return tournaments->requestTournamentScheduleWithGameID(opts_.gameID, flag)
      .doNext([weak](const Results& results) {
        auto self = weak.lock();
        if (!self || !results) return;
        KWLog::KWLogInfoSelf(KWLogSource::instance("KWTournamentHomeDatasource", self.get()),
                             "fetchScheduleIsUserTriggered:", 4, "KWTournamentHomeDatasource results: %@",
                             std::to_string(results->schedule.tournamentScheduleByDate().size()) + " days");
        if (auto d = self->delegate_.lock()) d->tournamentDatasourceRequireHideLoading(*self);
        // Replaces the schedule, so days merged from earlier pages go unless the new result holds
        // them. Both fetch states start again with it.
        self->schedule_ = results->schedule;
        self->previousFetchState_ = results->hasMorePrevious ? 0 : 2;
        self->nextFetchState_ = results->hasMoreNext ? 0 : 2;
        self->refresh();
        // Comes after the rebuild, because the anchor's index path is worked out from the new
        // sections.
        self->scrollToAnchorAnimated(false);
      })
      .doError([weak](const platform::Error&) {
        auto self = weak.lock();
        if (!self) return;
        if (auto d = self->delegate_.lock()) d->tournamentDatasourceRequireHideLoading(*self);
      });
}

// The state is written before the rebuild, so a scroll callback raised by the rebuild finds the
// new value and does not ask for the same change again.
void KWTournamentHomeDatasource::setPreviousFetchState(uint32_t state) {
  previousFetchState_ = state;
  refresh();
}

void KWTournamentHomeDatasource::setNextFetchState(uint32_t state) {
  nextFetchState_ = state;
  refresh();
}

// Rebuilds every section from schedule_ and the two fetch states. Days come first; the loading or
// no-more sections are then put around them, and the anchor is located last.
void KWTournamentHomeDatasource::buildElements() {
  if (!schedule_) return;
  auto weak = platform::weakSelf(this);
  std::vector<std::shared_ptr<RZSectionElement>> sections;
  for (const auto& day : schedule_->tournamentScheduleByDate()) {
    auto section = std::make_shared<RZSectionElement>();
    section->setHeaderView(KWTournamentDateSectionHeaderView::initWithDate(day.date));
    RZElement::Elements rows;
    for (const auto& entry : day.tournamentArr) {
      // A tournament without matches gives no rows, but the day keeps its header.
      if (!entry.matchArr || entry.matchArr->empty()) continue;
      // Matches may come without a tournament. They then have no tournament row above them, and
      // their taps hand on a blank info.
      const auto tournament = entry.tournament.value_or(KWTournamentBasicInfo{});
      if (entry.tournament) {
        auto row = std::make_shared<KWTournamentElement>(tournament);
        // The datasource owns the rows through the root element, so a strong pointer here would
        // keep both alive forever.
        row->setOnTap([weak, tournament](RZElement&) {
          auto self = weak.lock();
          auto d = self ? self->delegate_.lock() : nullptr;
          if (d) d->tournamentDatasourceDidTapTournament(*self, tournament);
        });
        rows.push_back(row);
      }
      for (const auto& match : *entry.matchArr) {
        auto row = std::make_shared<KWTournamentMatchElement>(match);
        row->setOnTap([weak, match, tournament](RZElement& element) {
          auto self = weak.lock();
          auto d = self ? self->delegate_.lock() : nullptr;
          if (!d) return;
          auto cell = element.cell();
          // The live channel needs the tapped cell. Without one, even a live match goes the way of
          // an ordinary match tap.
          if (match.opensLiveChannelAtOnce() && cell)
            d->tournamentDatasourceDidTapTarpoForMatch(*self, match, *cell);
          else
            d->tournamentDatasourceDidTapTournamentMatch(*self, match, tournament);
        });
        rows.push_back(row);
      }
    }
    rz_closeRowGroup(rows);
    section->setRows(std::move(rows));
    sections.push_back(section);
  }
  // A section put in front moves every day down by one: the first day is section 1 then, not 0.
  if (previousFetchState_ == 1) sections.insert(sections.begin(), topLoadingSection_);
  if (previousFetchState_ == 2) sections.insert(sections.begin(), noMoreSection(0));
  if (nextFetchState_ == 1) sections.push_back(bottomLoadingSection_);
  if (nextFetchState_ == 2) sections.push_back(noMoreSection(1));
  rootElement()->setSections(std::move(sections));
  // Reads the root element's sections, so it has to follow setSections(). Index paths from before
  // a rebuild no longer hold.
  locateAnchorIndexPath();
}

// Searches from the top, so the match highest in the list wins when several are in progress.
// Tournament rows count too: a tournament, a finished match and a playing one give row 2.
std::optional<IndexPath> KWTournamentHomeDatasource::indexPathOfFirstInProgressMatch() const {
  const auto& sections = rootElement()->sections();
  for (size_t s = 0; s < sections.size(); ++s)
    for (size_t r = 0; r < sections[s]->rows().size(); ++r) {
      auto* match = dynamic_cast<KWTournamentMatchElement*>(sections[s]->rows()[r].get());
      if (match && match->tournamentMatch().matchState == KWTournamentMatchStatePlaying)
        return IndexPath::forRow(static_cast<int64_t>(r), static_cast<int64_t>(s));
    }
  return std::nullopt;
}

std::optional<IndexPath> KWTournamentHomeDatasource::indexPathOfSectionClosestToToday() const {
  std::vector<TournamentScheduleDaySection> days;
  const auto& sections = rootElement()->sections();
  for (size_t s = 0; s < sections.size(); ++s) {
    // The result points at row 0, which a day without rows does not have.
    if (sections[s]->rows().empty()) continue;
    // Keeps the real section index beside the date, since skipped sections make the position in
    // this list differ from it.
    if (auto date = dateOfHeader(*sections[s])) days.push_back({static_cast<int64_t>(s), *date});
  }
  const auto now = platform::clock().now();
  // This list measures the nearest day from now and lets the later of two
  // equally near upcoming days win.
  auto section = tournamentScheduleTodaySection(days, now, {now, true});
  return section ? std::optional<IndexPath>(IndexPath::forRow(0, *section)) : std::nullopt;
}

// A live match has type 0 and goes to the middle of the table, a day has type 1 and goes to the
// top. With neither, the anchor is empty, and scrolling to it and the badge reports do nothing.
void KWTournamentHomeDatasource::locateAnchorIndexPath() {
  if (auto live = indexPathOfFirstInProgressMatch()) {
    anchor_ = KWTournamentHomeAnchor{*live, 0};
  } else if (auto today = indexPathOfSectionClosestToToday()) {
    anchor_ = KWTournamentHomeAnchor{*today, 1};
  } else {
    anchor_.reset();
  }
}

// Finds the last row of the section above the given day. With days 8, 9 and 10 and no section in
// front, asking for the 10th gives the last row of section 1, the 9th.
std::optional<IndexPath> KWTournamentHomeDatasource::indexPathForRowBeforeDate(
    platform::WallTime date) const {
  const auto& sections = rootElement()->sections();
  // Starts at 1, as section 0 has nothing above it.
  for (size_t s = 1; s < sections.size(); ++s) {
    if (dateOfHeader(*sections[s]) != date) continue;
    const auto& above = sections[s - 1]->rows();
    if (!above.empty())
      return IndexPath::forRow(static_cast<int64_t>(above.size()) - 1, static_cast<int64_t>(s - 1));
  }
  return std::nullopt;
}

void KWTournamentHomeDatasource::scrollToAnchorAnimated(bool animated) {
  auto table = tableView();
  if (!anchor_ || !table) return;
  table->scrollToRow(anchor_->indexPath,
                     anchor_->type == 0 ? platform::ui::TableViewScrollPosition::Middle
                                        : platform::ui::TableViewScrollPosition::Top,
                     animated);
}

// No-more rows can stand only in the first and last section; a first row of another kind is left
// alone.
void KWTournamentHomeDatasource::setNoMoreElementsVisible(bool visible) {
  const auto& sections = rootElement()->sections();
  auto apply = [visible](const RZSectionElement& section) {
    if (section.rows().empty()) return;
    if (auto* row = dynamic_cast<KWTournamentNoMoreElement*>(section.rows().front().get()))
      row->setVisible(visible);
  };
  if (sections.empty()) return;
  apply(*sections.front());
  // With a single section, front and back are the same one, already handled.
  if (sections.size() >= 2) apply(*sections.back());
}

void KWTournamentHomeDatasource::setDragging(bool dragging) {
  if (dragging == isDragging_) return;
  isDragging_ = dragging;
  setNoMoreElementsVisible(dragging);
}

void KWTournamentHomeDatasource::scrollViewWillBeginDragging(platform::ui::ScrollView&) {
  setDragging(true);
}

void KWTournamentHomeDatasource::scrollViewDidEndDragging(platform::ui::ScrollView&, bool willDecelerate) {
  // If the list still glides, the no-more rows stay visible until the deceleration ends.
  if (!willDecelerate) setDragging(false);
}

void KWTournamentHomeDatasource::scrollViewDidEndDecelerating(platform::ui::ScrollView&) {
  setDragging(false);
  // Pages marked as wanted while scrolling are asked for here, once the list has come to rest.
  requestPages();
}

void KWTournamentHomeDatasource::scrollViewDidScroll(platform::ui::ScrollView& scrollView) {
  const double y = scrollView.contentOffset().y;
  // The points left under the visible part: content 2000, offset 1300 and height 600 leave 100.
  const double below = scrollView.contentSize().height - y - scrollView.bounds().height();
  // Only state 0 passes, so an end that is loading or has no more is not marked again. This step
  // shows the loading row and sends nothing yet.
  if (below < kNearEnd && nextFetchState_ == 0) setNextFetchState(1);
  if (y <= kNearEnd && previousFetchState_ == 0) setPreviousFetchState(1);
  auto table = tableView();
  if (!anchor_ || !table) return;
  const auto visible = table->indexPathsForVisibleRows();
  if (visible.empty()) return;
  const int64_t a = anchor_->indexPath.section;
  // Compares sections, not rows. With the anchor in section 2, visible sections 4 to 6 give 3 (it
  // lies above), 0 to 1 give 2 (it lies below) and 1 to 3 give 1 (in sight).
  const uint32_t mode = a < visible.front().section ? 3 : (visible.back().section < a ? 2 : 1);
  if (auto d = delegate_.lock()) d->tournamentDatasourceRequireShowBackToAnchor(*this, mode);
}

void KWTournamentHomeDatasource::requestPages() {
  // Paging starts from the first or last loaded day, so an empty schedule has no date to ask from.
  if (!schedule_ || schedule_->tournamentScheduleByDate().empty()) return;
  auto weak = platform::weakSelf(this);
  const auto config = [this] {
    return std::make_shared<KWRequestRetryConfigReachability>(released_.signal());
  };
  if (nextFetchState_ == 1) {
    // Copied into the request, so a repeated attempt asks from the same day even if the schedule
    // has changed meanwhile.
    const auto last = schedule_->tournamentScheduleByDate().back().date;
    auto helper = KWRequestRetryHelper::create(
        [weak, last]() -> std::optional<rx::Signal<std::any>> {
          auto self = weak.lock();
          auto tournaments = self ? self->manager() : nullptr;
          if (!tournaments) return std::nullopt;
          return tournaments->requestTournamentScheduleByDateFromDate(last, self->opts_.gameID)
              .map([](const Page& p) { return std::any(p); });
        },
        config(), [](const platform::Error&) { return true; }, {});
    helpers_.push_back(helper);
    helper->signal().subscribe(lifetime_, [weak](const std::any& value) {
      auto self = weak.lock();
      // The cast must name exactly the type that was put into the any; with another type it gives
      // null and the page is ignored.
      const auto* page = std::any_cast<Page>(&value);
      if (!self || !page || !*page || !self->schedule_) return;
      // Merged into the schedule as it is now, not as it was when the request began. Setting the
      // state afterwards rebuilds the rows with the new days.
      self->schedule_ = self->schedule_->scheduleAfterMergingWithBatch((*page)->scheduleArr);
      self->setNextFetchState((*page)->hasMoreNext ? 0 : 2);
    });
    helper->startRequest();
  }
  if (previousFetchState_ == 1) {
    const auto first = schedule_->tournamentScheduleByDate().front().date;
    auto helper = KWRequestRetryHelper::create(
        [weak, first]() -> std::optional<rx::Signal<std::any>> {
          auto self = weak.lock();
          auto tournaments = self ? self->manager() : nullptr;
          if (!tournaments) return std::nullopt;
          return tournaments->requestTournamentScheduleByDateBeforeDate(first, self->opts_.gameID)
              .map([](const Page& p) { return std::any(p); });
        },
        config(), {}, {});
    helpers_.push_back(helper);
    helper->signal().subscribe(lifetime_, [weak](const std::any& value) {
      auto self = weak.lock();
      const auto* page = std::any_cast<Page>(&value);
      if (!self || !page || !*page || !self->schedule_) return;
      // The first day before the merge has to be noted now, since the earlier days are about to
      // take its place at the front.
      const auto former =
          self->schedule_->tournamentScheduleByDate().empty()
              ? std::nullopt
              : std::optional<platform::WallTime>(self->schedule_->tournamentScheduleByDate().front().date);
      self->schedule_ = self->schedule_->scheduleAfterMergingWithBatch((*page)->scheduleArr);
      self->setPreviousFetchState((*page)->hasMorePrevious ? 0 : 2);
      auto table = self->tableView();
      if (!former || !table) return;
      // New days above would push the former content down. Putting the row just before the former
      // first day at the top keeps the user next to where they were. The row is looked up after
      // the rebuild, when the new sections exist.
      if (auto row = self->indexPathForRowBeforeDate(*former))
        table->scrollToRow(*row, platform::ui::TableViewScrollPosition::Top, false);
    });
    helper->startRequest();
  }
}

}  // namespace tolvan
