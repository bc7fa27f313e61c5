/*
 * Turns the scroll callbacks of a user's drag into offset changes for the delegate. A drag begins
 * by storing the offset, each movement reports the difference and stores the new one, and the end
 * of the drag or of its deceleration reports once more and stops the tracking. Scrolling without a
 * drag is ignored.
 */
#include "tournaments/screens/KWTournamentDatasource.h"

#include <algorithm>

#include "platform/ui/ScrollView.h"

namespace tolvan {

std::shared_ptr<KWTournamentDatasource> KWTournamentDatasource::initWithTableView(
    const std::shared_ptr<platform::ui::TableView>& tableView, BuildBlock buildBlock,
    std::weak_ptr<KWTournamentDatasourceDelegate> delegate) {
  auto datasource = std::make_shared<KWTournamentDatasource>();
  datasource->setUp(tableView, std::move(buildBlock), false);
  datasource->delegate_ = std::move(delegate);
  return datasource;
}

namespace {
// The largest resting offset: content 1000 high in a frame of 600 gives 400.
double scrollLimit(const platform::ui::ScrollView& scrollView) {
  return scrollView.contentSize().height - scrollView.frame().height();
}
}  // namespace

void KWTournamentDatasource::scrollViewWillBeginDragging(platform::ui::ScrollView& scrollView) {
  prevContentOffsetY_ = std::min(std::max(scrollView.contentOffset().y, 0.0), scrollLimit(scrollView));
  isDragging_ = true;
}

void KWTournamentDatasource::reportDelta(platform::ui::ScrollView& scrollView, bool remember) {
  const double y = scrollView.contentOffset().y, limit = scrollLimit(scrollView);
  // At or past either edge nothing is reported or stored, so bouncing is left out and the next
  // difference counts from the last offset inside the range.
  if (y <= 0 || y >= limit) return;
  if (auto d = delegate_.lock()) d->tournamentDatasourceDidScroll(*this, y - prevContentOffsetY_);
  if (remember) prevContentOffsetY_ = std::min(std::max(y, 0.0), limit);
}

void KWTournamentDatasource::scrollViewDidScroll(platform::ui::ScrollView& scrollView) {
  if (isDragging_) reportDelta(scrollView, true);
}

void KWTournamentDatasource::scrollViewDidEndDragging(platform::ui::ScrollView& scrollView,
                                                      bool willDecelerate) {
  // While the list still decelerates the drag counts as going on, and
  // scrollViewDidEndDecelerating() ends it.
  if (willDecelerate || !isDragging_) return;
  isDragging_ = false;
  reportDelta(scrollView, false);
}

void KWTournamentDatasource::scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) {
  if (!isDragging_) return;
  isDragging_ = false;
  reportDelta(scrollView, false);
}

}  // namespace tolvan
