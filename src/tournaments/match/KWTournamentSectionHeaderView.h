/*
 * Declares the tab row, its button and the delegate that hears of selections. The header owns its
 * buttons and dividers but refers to the delegate weakly, so a delegate may own the header without
 * forming a cycle. The selected index lives here and the delegate reads it back from the header it
 * is passed.
 */
#pragma once
// A centred row of text tabs with hairline dividers between them; the
// selected tab reads red. Every tap on a tab tells the delegate, also a tap
// on the tab already selected.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

// Declared ahead because the delegate's method takes the header by reference before the class is
// defined.
class KWTournamentSectionHeaderView;

class KWTournamentSectionHeaderViewDelegate {
 public:
  virtual ~KWTournamentSectionHeaderViewDelegate() = default;
  // Called after the new index is stored and the tabs are recoloured, for changes made from code
  // as well as for taps.
  virtual void headerViewDidUpdateSelectedIndex(KWTournamentSectionHeaderView& header) = 0;
};

class KWTournamentSectionHeaderBtn : public platform::ui::Control {
 public:
  KWTournamentSectionHeaderBtn();
  std::string className() const override { return "KWTournamentSectionHeaderBtn"; }
  platform::ui::Label& lbl() const { return *lbl_; }
  // 20 points wider and 28 taller than the text.
  platform::ui::Size intrinsicContentSize() const override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::Label> lbl_;
};

class KWTournamentSectionHeaderView : public platform::ui::View, public KWThemeable {
 public:
  static std::shared_ptr<KWTournamentSectionHeaderView> initWithTitles(std::vector<std::string> titles);
  // Builds the row alone. A header made this way doesn't react to taps and isn't registered for
  // theme changes; initWithTitles adds both.
  explicit KWTournamentSectionHeaderView(std::vector<std::string> titles);
  std::string className() const override { return "KWTournamentSectionHeaderView"; }

  const std::vector<std::string>& titles() const { return titles_; }
  const std::vector<std::shared_ptr<KWTournamentSectionHeaderBtn>>& titleBtns() const { return titleBtns_; }
  const std::vector<std::shared_ptr<platform::ui::View>>& dividers() const { return dividers_; }
  platform::ui::View& container() const { return *container_; }
  size_t selectedIndex() const { return selectedIndex_; }
  void setSelectedIndex(size_t index);
  void setDelegate(std::weak_ptr<KWTournamentSectionHeaderViewDelegate> d) { delegate_ = std::move(d); }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  void setUpSignals();
  std::vector<std::string> titles_;
  std::shared_ptr<platform::ui::View> container_;
  // In the order of titles_, so one index serves both, and selectedIndex_ too.
  std::vector<std::shared_ptr<KWTournamentSectionHeaderBtn>> titleBtns_;
  std::vector<std::shared_ptr<platform::ui::View>> dividers_;
  // The first tab is red from the start, without a call to the delegate.
  size_t selectedIndex_ = 0;
  std::weak_ptr<KWTournamentSectionHeaderViewDelegate> delegate_;
};

}  // namespace tolvan
