#pragma once
// The row that ends a thread list while a further batch loads: 44 points
// high whatever the width, a 24-point spinning ring centred 10 points from
// the top.

#include <memory>
#include <string>

#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWLoadingHUDView;

class KWForumThreadLoadingElementCell : public RZElementCell {
 public:
  KWForumThreadLoadingElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWForumThreadLoadingElementCell"; }
  KWLoadingHUDView& loadingHUD() const { return *loadingHUD_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<KWLoadingHUDView> loadingHUD_;
};

class KWForumThreadLoadingElement : public RZElement, public RZElementDynamicHeight {
 public:
  static constexpr double kHeight = 44;
  KWForumThreadLoadingElement() { setBorderStyle(RZElementBorderStyleNone); }
  std::string className() const override { return "KWForumThreadLoadingElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  double requiredHeightForWidth(double) override { return kHeight; }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWForumThreadLoadingElement>();
  }
};

}  // namespace tolvan
