#pragma once
// The top-up screen's offer row: a one-pixel top line, the title strip
// ("ky_topup_amount", 35 high, with its bottom line) and the grid of offer
// tiles below it: three to a full row with 12 pt between and around them,
// columns of equal width; the one or two tiles of a last row keep their
// width of 109, the first at the leading edge and a second centred. Tapping
// a tile marks it alone and reports its offer; the element's selectedOption
// marks every tile of that product when the row is filled again.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "payments/CrystalTopupRecords.h"
#include "platform/ui/Forward.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class CrystalTopupOptionView;

class CrystalTopupElementCell : public RZElementCell {
 public:
  static constexpr double kStripHeight = 35;
  static constexpr double kSpacing = 12;
  static constexpr double kInset = 12;

  CrystalTopupElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "CrystalTopupElementCell"; }
  void configureTheme() override;
  void layoutSubviews() override;

  // The row's height for `count` tiles (the strip alone for none).
  static double heightForModelCount(size_t count);
  // The tiles' frames in the grid container of width `width`.
  static std::vector<platform::ui::Rect> tileFrames(size_t count, double width);

  void setModels(std::vector<CrystalTopupOption> models);
  void setSelectedOption(std::optional<CrystalTopupOption> option);
  std::function<void(const CrystalTopupOption&)> didSelectModel;

  const std::vector<std::shared_ptr<CrystalTopupOptionView>>& optionViews() const { return optionViews_; }
  platform::ui::View& optionViewContainer() const { return *optionViewContainer_; }
  platform::ui::Label& topupAmountLbl() const { return *topupAmountLbl_; }

 private:
  void tapped(const std::weak_ptr<CrystalTopupOptionView>& tile);

  std::shared_ptr<platform::ui::View> topSeparator_, topupAmountView_, topupSeparator_, optionViewContainer_;
  std::shared_ptr<platform::ui::Label> topupAmountLbl_;
  std::vector<std::shared_ptr<CrystalTopupOptionView>> optionViews_;
  std::vector<CrystalTopupOption> models_;
  std::optional<CrystalTopupOption> selectedOption_;
};

class CrystalTopupElement : public RZElement, public RZElementDynamicHeight {
 public:
  explicit CrystalTopupElement(std::vector<CrystalTopupOption> models) : models_(std::move(models)) {}
  std::string className() const override { return "CrystalTopupElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override {
    return CrystalTopupElementCell::heightForModelCount(models_.size());
  }

  const std::vector<CrystalTopupOption>& models() const { return models_; }
  std::optional<CrystalTopupOption> selectedOption;
  std::function<void(const CrystalTopupOption&)> didSelectModel;

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<CrystalTopupElement>(models_);
  }

 private:
  std::vector<CrystalTopupOption> models_;
};

}  // namespace tolvan
