/*
 * Measures scrolling as signed distances between stored offsets. The start of a drag stores a
 * clamped offset and turns tracking on; scroll events and the closing callback then go through
 * step(), which reports the change to the weakly held delegate and stores the new offset. Outside
 * a tracked drag these callbacks do nothing.
 */
#include "tournaments/team/TournamentTeamDetailsDatasource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/ScrollView.h"

namespace tolvan {

std::shared_ptr<TournamentTeamDetailsDatasource> TournamentTeamDetailsDatasource::initWithTableView(
    const std::shared_ptr<platform::ui::TableView>& tableView, BuildBlock buildBlock) {
  auto datasource = std::make_shared<TournamentTeamDetailsDatasource>();
  datasource->setUp(tableView, std::move(buildBlock), false);
  return datasource;
}

namespace {
// The bottom limit of the offset; negative when the content is shorter than the table.
double bottomLimit(const platform::ui::ScrollView& scrollView) {
  return scrollView.contentSize().height - scrollView.frame().height();
}
}  // namespace

void TournamentTeamDetailsDatasource::scrollViewWillBeginDragging(platform::ui::ScrollView& scrollView) {
  // The max is outermost: with a limit of -100 the start is 0, not -100.
  prevContentOffsetY_ = std::max(0.0, std::min(scrollView.contentOffset().y, bottomLimit(scrollView)));
  isDragging_ = true;
}

void TournamentTeamDetailsDatasource::scrollViewDidScroll(platform::ui::ScrollView& scrollView) {
  if (isDragging_) step(scrollView);
}

void TournamentTeamDetailsDatasource::scrollViewDidEndDragging(platform::ui::ScrollView& scrollView,
                                                               bool willDecelerate) {
  // Tracking outlives the finger when the table decelerates; scrollViewDidEndDecelerating() then
  // makes the last step.
  if (!isDragging_ || willDecelerate) return;
  isDragging_ = false;
  step(scrollView);
}

void TournamentTeamDetailsDatasource::scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) {
  if (!isDragging_) return;
  isDragging_ = false;
  step(scrollView);
}

void TournamentTeamDetailsDatasource::step(platform::ui::ScrollView& scrollView) {
  const double y = scrollView.contentOffset().y, limit = bottomLimit(scrollView), p = prevContentOffsetY_;
  double distance = 0, next = p;
  if (y <= 0) {
    // The min drops a positive result: short content can leave p at a limit of -100, and 0 -
    // (-100) = 100 would be reported as a drag up.
    distance = std::min(0 - p, 0.0);
    next = 0;
  } else if (y < limit) {
    distance = y - p;
    next = y;
  } else {
    next = limit;
  }
  if (std::fabs(distance) > std::numeric_limits<double>::epsilon()) {
    if (auto delegate = delegate_.lock()) delegate->tournamentTeamDetailsDatasourceDidScroll(*this, distance);
  }
  prevContentOffsetY_ = next;
}

}  // namespace tolvan
