#pragma once
// The native congratulations body that the screen shows in the app's alert
// when a spin has won: a banner with "ky_label_congratulation" on it (the
// entry's title once set), the prize row, and the description and note
// lines with their hanging indent. Made 260 × 180; it does not clip, and its
// intrinsic height follows the texts.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWLuckyDrawHistoryObject;
class KWLuckyDrawItemView;

class KWLuckyDrawCongratsView : public platform::ui::View {
 public:
  static constexpr double kBannerCenterY = 42;
  static constexpr double kTitleTop = 17;
  static constexpr double kTitleHeight = 30;
  static constexpr double kItemGap = 11;
  static constexpr double kItemWidth = 226;
  static constexpr double kItemHeight = 80;
  static constexpr double kDescriptionGap = 10;
  static constexpr double kBottom = 20;

  explicit KWLuckyDrawCongratsView(const platform::ui::Rect& frame = {0, 0, 260, 180});
  std::string className() const override { return "KWLuckyDrawCongratsView"; }

  const std::shared_ptr<KWLuckyDrawHistoryObject>& history() const { return history_; }
  void setHistory(std::shared_ptr<KWLuckyDrawHistoryObject> history);

  const std::shared_ptr<platform::ui::ImageView>& bannerView() const { return bannerView_; }
  const std::shared_ptr<platform::ui::Label>& textLabel() const { return textLabel_; }
  const std::shared_ptr<KWLuckyDrawItemView>& prizeItemView() const { return prizeItemView_; }
  const std::shared_ptr<platform::ui::Label>& descriptionLabel() const { return descriptionLabel_; }
  const std::shared_ptr<platform::ui::Label>& footerLabel() const { return footerLabel_; }

  platform::ui::Size intrinsicContentSize() const override;
  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  void layoutSubviews() override;

 private:
  double naturalHeight() const;

  std::shared_ptr<platform::ui::ImageView> bannerView_;
  std::shared_ptr<platform::ui::Label> textLabel_;
  std::shared_ptr<platform::ui::Label> textShadowLabel_;
  std::shared_ptr<KWLuckyDrawItemView> prizeItemView_;
  std::shared_ptr<platform::ui::Label> descriptionLabel_;
  std::shared_ptr<platform::ui::Label> footerLabel_;
  std::shared_ptr<KWLuckyDrawHistoryObject> history_;
};

}  // namespace tolvan
