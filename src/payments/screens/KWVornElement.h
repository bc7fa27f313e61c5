#pragma once
// The Vorn balance row: the currency's icon, "Vorns:", the signed-in user's
// balance and a top-up button that opens the redeem screen. 53 points high
// at every width. The balance is read whenever the row hands out its cell,
// so a table reload shows the latest one.
//
// Layout, in points: the icon 32 × 32, 15 from the leading edge; the name
// 12 after it; the balance 3 after the name; the button 25 high, 15 from the
// trailing edge, as wide as its title and 10 on each side; all centred
// vertically.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWVornElementCell : public RZElementCell {
 public:
  static constexpr double kIconSize = 32;
  static constexpr double kButtonHeight = 25;
  static constexpr const char* kTopupID = "vorn.topup";
  static constexpr const char* kBalanceID = "vorn.balance";

  KWVornElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWVornElementCell"; }
  void configureTheme() override;
  void layoutSubviews() override;

  // The balance shown and what the button does.
  void updateCell(int32_t vorns, std::function<void()> onTopup);
  void tappedVorn();

  platform::ui::ImageView& imgVorn() const { return *imgVorn_; }
  platform::ui::Label& lblVorn() const { return *lblVorn_; }
  platform::ui::Label& lblVornCount() const { return *lblVornCount_; }
  platform::ui::Button& topup() const { return *topup_; }

 private:
  std::shared_ptr<platform::ui::ImageView> imgVorn_;
  std::shared_ptr<platform::ui::Label> lblVorn_;
  std::shared_ptr<platform::ui::Label> lblVornCount_;
  std::shared_ptr<platform::ui::Button> topup_;
  std::function<void()> onTopup_;
  bool targetAdded_ = false;
};

class KWVornElement : public RZElement, public RZElementDynamicHeight {
 public:
  static constexpr double kHeight = 53;
  // `vorns`: the balance now; `onTopup`: the redeem screen's navigation.
  KWVornElement(std::function<int32_t()> vorns, std::function<void()> onTopup)
      : vorns_(std::move(vorns)), onTopup_(std::move(onTopup)) {}
  std::string className() const override { return "KWVornElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override { return kHeight; }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWVornElement>(vorns_, onTopup_);
  }

 private:
  std::function<int32_t()> vorns_;
  std::function<void()> onTopup_;
};

}  // namespace tolvan
