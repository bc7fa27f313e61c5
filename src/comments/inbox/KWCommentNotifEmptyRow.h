#pragma once
// The one row of a notification list with nothing loaded: 400 points with
// the "no notifications" text in the middle.

#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWCommentNotifEmptyRow : public RZElement, public RZElementDynamicHeight {
 public:
  static constexpr double kHeight = 400;
  std::string className() const override { return "KWCommentNotifEmptyRow"; }
  double requiredHeightForWidth(double) override { return kHeight; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
};

}  // namespace tolvan
