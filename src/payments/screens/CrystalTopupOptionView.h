#pragma once
// One offer tile of the top-up grid (109 x 90): the crystal icon with the
// amount, the bonus line ("ky_num_bonus", shown also for 0) and the price
// strip (31 high). The picked tile is drawn in the live action colour. A tap
// calls didTapView.

#include <functional>
#include <memory>

#include "payments/CrystalTopupRecords.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class CrystalTopupOptionView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kWidth = 109;
  static constexpr double kHeight = 90;
  static constexpr double kPriceHeight = 31;

  static std::shared_ptr<CrystalTopupOptionView> make(CrystalTopupOption model);
  explicit CrystalTopupOptionView(CrystalTopupOption model);
  std::string className() const override { return "CrystalTopupOptionView"; }

  const CrystalTopupOption& model() const { return model_; }
  bool selected() const { return selected_; }
  void setSelected(bool selected);
  std::function<void()> didTapView;

  void configureTheme() override;
  void layoutSubviews() override;
  platform::ui::Size intrinsicContentSize() const override { return {kWidth, kHeight}; }

  platform::ui::Label& amountLbl() const { return *amountLbl_; }
  platform::ui::Label& bonusLbl() const { return *bonusLbl_; }
  platform::ui::Label& priceLbl() const { return *priceLbl_; }
  platform::ui::View& priceView() const { return *priceView_; }

 private:
  void tappedView();

  CrystalTopupOption model_;
  bool selected_ = false;
  std::shared_ptr<platform::ui::View> amountView_, amountCenterView_, priceView_;
  std::shared_ptr<platform::ui::Label> amountLbl_, bonusLbl_, priceLbl_;
  std::shared_ptr<platform::ui::ImageView> icon_;
};

}  // namespace tolvan
