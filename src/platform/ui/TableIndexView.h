#pragma once
// The column of section index titles at the right edge of a table.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {

class Label;

class TableIndexView : public View {
 public:
  static constexpr double kWidth = 16;

  TableIndexView();
  std::string className() const override { return "TableIndexView"; }
  void setTitles(std::vector<std::string> titles);
  const std::vector<std::string>& titles() const { return titles_; }
  // A tap on the title at the index.
  void setSelectAction(std::function<void(size_t)> f) { onSelect_ = std::move(f); }
  void layoutSubviews() override;
  // The titles take the view's tint, also when it changes after they were set.
  void tintColorDidChange() override;
  const std::vector<std::shared_ptr<Label>>& titleLabels() const { return labels_; }

 private:
  std::vector<std::string> titles_;
  std::vector<std::shared_ptr<Label>> labels_;
  std::function<void(size_t)> onSelect_;
};

}  // namespace platform::ui
