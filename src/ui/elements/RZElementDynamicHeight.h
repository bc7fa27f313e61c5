#pragma once
// A row (or a section header or footer view) that computes its own height
// for the table's width.

namespace tolvan {

class RZElementDynamicHeight {
 public:
  virtual ~RZElementDynamicHeight() = default;
  virtual double requiredHeightForWidth(double width) = 0;
};

}  // namespace tolvan
