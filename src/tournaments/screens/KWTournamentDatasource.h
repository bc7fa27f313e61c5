#pragma once
// The older datasource base of the tournament lists: it reports how far the
// user drags the list (within the scrollable range), and once more when the
// drag or its deceleration ends. No screen uses it; the schedule list's own
// datasource reports its movements itself.

#include <memory>

#include "ui/elements/RZElementsDatasource.h"

namespace tolvan {

class KWTournamentDatasource;

class KWTournamentDatasourceDelegate {
 public:
  virtual ~KWTournamentDatasourceDelegate() = default;
  virtual void tournamentDatasourceDidScroll(KWTournamentDatasource& datasource, double deltaOffsetY) = 0;
};

class KWTournamentDatasource : public RZElementsDatasource {
 public:
  static std::shared_ptr<KWTournamentDatasource> initWithTableView(
      const std::shared_ptr<platform::ui::TableView>& tableView, BuildBlock buildBlock,
      std::weak_ptr<KWTournamentDatasourceDelegate> delegate);

  double prevContentOffsetY() const { return prevContentOffsetY_; }
  bool isDragging() const { return isDragging_; }

  void scrollViewWillBeginDragging(platform::ui::ScrollView& scrollView) override;
  void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) override;
  void scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) override;

 private:
  void reportDelta(platform::ui::ScrollView& scrollView, bool remember);

  std::weak_ptr<KWTournamentDatasourceDelegate> delegate_;
  double prevContentOffsetY_ = 0;
  bool isDragging_ = false;
};

}  // namespace tolvan
