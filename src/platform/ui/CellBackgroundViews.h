#pragma once
// The background and selected-background views of a table or collection
// cell: kept at the back of the cell, the selected one shown while the cell
// is selected or highlighted.

#include <memory>

#include "platform/ui/Geometry.h"

namespace platform::ui {

class View;

class CellBackgroundViews {
 public:
  const std::shared_ptr<View>& background() const { return background_; }
  const std::shared_ptr<View>& selectedBackground() const { return selected_; }
  void setBackground(View& cell, std::shared_ptr<View> v);
  void setSelectedBackground(View& cell, std::shared_ptr<View> v);
  // Selected or highlighted.
  void setOn(bool on);
  void layout(const Rect& bounds);

 private:
  std::shared_ptr<View> background_;
  std::shared_ptr<View> selected_;
  bool on_ = false;
};

}  // namespace platform::ui
