#pragma once
// A section header or footer that insets one custom view by the insets of
// its type (type 1: 5, 15, 18, 15; others: 5, 10, 5, 10).

#include <cstdint>
#include <memory>

#include "platform/ui/View.h"

namespace tolvan {

class KWSectionHeaderFooterView : public platform::ui::View {
 public:
  KWSectionHeaderFooterView(std::shared_ptr<platform::ui::View> view, int64_t type);
  std::string className() const override { return "KWSectionHeaderFooterView"; }

  static platform::ui::EdgeInsets edgeInsetsForType(int64_t type);
  const std::shared_ptr<platform::ui::View>& customView() const { return customView_; }
  int64_t type() const { return type_; }
  const platform::ui::EdgeInsets& edgeInsets() const { return edgeInsets_; }
  platform::ui::View& backgroundView() const { return *backgroundView_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::View> backgroundView_;
  std::shared_ptr<platform::ui::View> customView_;
  int64_t type_;
  platform::ui::EdgeInsets edgeInsets_;
};

}  // namespace tolvan
