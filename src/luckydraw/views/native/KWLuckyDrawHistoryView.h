#pragma once
// The native list of won prizes, shown as the custom view of the app's
// alert: a title, a hairline and a table of 52-point rows. Its natural
// height is 78 points plus one device pixel plus 52 per entry; a container
// with less room shortens the table, which then scrolls.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

class KWLuckyDrawHistoryObject;

class KWLuckyDrawHistoryView : public platform::ui::View,
                               public platform::ui::TableViewDataSource,
                               public platform::ui::TableViewDelegate {
 public:
  static constexpr double kTitleTop = 20;
  static constexpr double kTitleHeight = 25;
  static constexpr double kSeparatorGap = 12;
  static constexpr double kTableGap = 7;
  static constexpr double kTableSideInset = 15;
  static constexpr double kTableBottom = 14;
  static constexpr double kRowHeight = 52;

  static std::shared_ptr<KWLuckyDrawHistoryView> create(const platform::ui::Rect& frame = {});
  explicit KWLuckyDrawHistoryView(const platform::ui::Rect& frame);
  std::string className() const override { return "KWLuckyDrawHistoryView"; }

  const std::vector<std::shared_ptr<KWLuckyDrawHistoryObject>>& histories() const { return histories_; }
  void setHistories(std::vector<std::shared_ptr<KWLuckyDrawHistoryObject>> histories);
  // Fixes the view's own width (the alert's content width).
  void configureWidth(double width);
  const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<platform::ui::View>& separatorView() const { return separatorView_; }
  const std::shared_ptr<platform::ui::TableView>& historyTable() const { return historyTable_; }
  // The natural height for the entries.
  double naturalHeight() const;

  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  platform::ui::Size intrinsicContentSize() const override;
  void layoutSubviews() override;

  int64_t numberOfRows(platform::ui::TableView&, int64_t section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView&,
                                                          const platform::ui::IndexPath&) override;
  double heightForRow(platform::ui::TableView&, const platform::ui::IndexPath&) override {
    return kRowHeight;
  }

 private:
  std::vector<std::shared_ptr<KWLuckyDrawHistoryObject>> histories_;
  std::optional<double> width_;
  std::shared_ptr<platform::ui::Label> titleLabel_;
  std::shared_ptr<platform::ui::View> separatorView_;
  std::shared_ptr<platform::ui::TableView> historyTable_;
};

}  // namespace tolvan
