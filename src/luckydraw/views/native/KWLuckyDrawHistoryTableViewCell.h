#pragma once
// One won prize in the native history list: the prize icon fitted into a
// 50-point box at the row's top-left and the prize name from x = 60. An
// icon that arrives after the cell shows another entry is dropped.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace tolvan {

class KWLuckyDrawHistoryObject;

class KWLuckyDrawHistoryTableViewCell : public platform::ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "luckydrawhistorytableviewcell";
  static constexpr double kIconBox = 50;
  static constexpr double kNameX = 60;

  explicit KWLuckyDrawHistoryTableViewCell(const std::string& reuseIdentifier = kReuseIdentifier);
  std::string className() const override { return "KWLuckyDrawHistoryTableViewCell"; }

  const std::shared_ptr<KWLuckyDrawHistoryObject>& history() const { return history_; }
  void setHistory(std::shared_ptr<KWLuckyDrawHistoryObject> history);
  const std::shared_ptr<platform::ui::ImageView>& prizeIconView() const { return prizeIconView_; }
  const std::shared_ptr<platform::ui::Label>& prizeNameLabel() const { return prizeNameLabel_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<KWLuckyDrawHistoryObject> history_;
  std::shared_ptr<platform::ui::ImageView> prizeIconView_;
  std::shared_ptr<platform::ui::Label> prizeNameLabel_;
};

}  // namespace tolvan
