#pragma once
// The team details page's rows, and how far the user scrolls them: from the
// start of a drag to its end and the deceleration after it, each scroll
// event reports the change since the last one, positive when the content
// moved up. Offsets above the top count as the top and offsets past the
// bottom (also when the content is shorter than the table) as the bottom,
// so a bounce reports nothing and short content never moves the banner.

#include <memory>

#include "ui/elements/RZElementsDatasource.h"

namespace tolvan {

class TournamentTeamDetailsDatasource;

class TournamentTeamDetailsDatasourceDelegate {
 public:
  virtual ~TournamentTeamDetailsDatasourceDelegate() = default;
  virtual void tournamentTeamDetailsDatasourceDidScroll(TournamentTeamDetailsDatasource& datasource,
                                                        double distance) = 0;
};

class TournamentTeamDetailsDatasource : public RZElementsDatasource {
 public:
  static std::shared_ptr<TournamentTeamDetailsDatasource> initWithTableView(
      const std::shared_ptr<platform::ui::TableView>& tableView, BuildBlock buildBlock);

  void setDelegate(std::weak_ptr<TournamentTeamDetailsDatasourceDelegate> d) { delegate_ = std::move(d); }
  double prevContentOffsetY() const { return prevContentOffsetY_; }
  bool isDragging() const { return isDragging_; }

  void scrollViewWillBeginDragging(platform::ui::ScrollView& scrollView) override;
  void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) override;
  void scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) override;

 private:
  void step(platform::ui::ScrollView& scrollView);

  std::weak_ptr<TournamentTeamDetailsDatasourceDelegate> delegate_;
  double prevContentOffsetY_ = 0;
  bool isDragging_ = false;
};

}  // namespace tolvan
