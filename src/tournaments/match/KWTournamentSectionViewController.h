#pragma once
// A container of a fixed list of screens that shows one at a time under a
// row of text tabs (hidden and 0 high with fewer than two screens, else 41
// high). Only the shown screen's view is in the container; all stay child
// screens.

#include <memory>
#include <vector>

#include "tournaments/match/KWTournamentSectionHeaderView.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWTournamentSectionViewController : public KWViewController,
                                          public KWTournamentSectionHeaderViewDelegate {
 public:
  static constexpr double kHeaderHeight = 41;
  using Children = std::vector<std::shared_ptr<KWViewController>>;
  static std::shared_ptr<KWTournamentSectionViewController> initWithChildren(Children children);
  explicit KWTournamentSectionViewController(Children children);
  std::string className() const override { return "KWTournamentSectionViewController"; }

  const Children& children() const { return children_; }
  const std::shared_ptr<KWViewController>& selectedVC() const { return selectedVC_; }
  void setSelectedVC(const std::shared_ptr<KWViewController>& vc);
  const std::shared_ptr<KWTournamentSectionHeaderView>& headerView() const { return headerView_; }
  platform::ui::View& contentView();
  bool showNavigationBar() const override { return false; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void headerViewDidUpdateSelectedIndex(KWTournamentSectionHeaderView& header) override;

 private:
  void adoptChildren();
  Children children_;
  std::shared_ptr<KWViewController> selectedVC_;
  std::shared_ptr<KWTournamentSectionHeaderView> headerView_;
  std::shared_ptr<platform::ui::View> contentView_;
};

}  // namespace tolvan
