#pragma once
// The stream share sheet's overlay for a sideways device: transparent, white
// texts over the dimmed stream, "ky_lbl_share_to" between two short lines
// and one row of targets 70 points apart, centred; no cancel. A tap on a
// target sends its platform on `didChoosePlatform`, which completes when
// the overlay goes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"
#include "rx/Subject.h"
#include "sharing/screens/KWStreamShareModel.h"

namespace platform::ui {
class ImageView;
class Label;
class TapGestureRecognizer;
}  // namespace platform::ui

namespace tolvan {

// One target of the overlay: the icon (55 × 55) over its title, 13 points below.
class KWStreamShareOverlayPlatformView : public platform::ui::View {
 public:
  static constexpr double kIconSide = 55;
  static constexpr double kTitleGap = 13;

  explicit KWStreamShareOverlayPlatformView(const KWStreamShareModel& model);
  std::string className() const override { return "KWStreamShareOverlayPlatformView"; }

  const std::shared_ptr<platform::ui::ImageView>& icon() const { return icon_; }
  const std::shared_ptr<platform::ui::Label>& title() const { return title_; }
  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::ImageView> icon_;
  std::shared_ptr<platform::ui::Label> title_;
};

class KWStreamShareOverlayView : public platform::ui::View {
 public:
  static constexpr double kMinRowHeight = 80;
  static constexpr double kButtonGap = 70;
  static constexpr double kTitleGap = 25;
  static constexpr double kDividerWidth = 40;
  static constexpr double kDividerGap = 11;

  static std::shared_ptr<KWStreamShareOverlayView> create(std::vector<KWStreamShareModel> platformArr);
  explicit KWStreamShareOverlayView(std::vector<KWStreamShareModel> platformArr);
  ~KWStreamShareOverlayView() override;
  std::string className() const override { return "KWStreamShareOverlayView"; }

  rx::Signal<int32_t> didChoosePlatform() const { return didChoosePlatform_.signal(); }
  const std::vector<KWStreamShareModel>& platforumArr() const { return platforumArr_; }
  const std::shared_ptr<platform::ui::Label>& title() const { return title_; }
  const std::shared_ptr<platform::ui::View>& leftDivider() const { return leftDivider_; }
  const std::shared_ptr<platform::ui::View>& rightDivider() const { return rightDivider_; }
  const std::shared_ptr<platform::ui::View>& btnContainer() const { return btnContainer_; }
  const std::vector<std::shared_ptr<KWStreamShareOverlayPlatformView>>& btns() const { return btns_; }
  void layoutSubviews() override;

 private:
  std::vector<KWStreamShareModel> platforumArr_;
  rx::Subject<int32_t> didChoosePlatform_;
  std::shared_ptr<platform::ui::Label> title_;
  std::shared_ptr<platform::ui::View> leftDivider_, rightDivider_;
  std::shared_ptr<platform::ui::View> btnContainer_;
  std::vector<std::shared_ptr<KWStreamShareOverlayPlatformView>> btns_;
  std::vector<std::shared_ptr<platform::ui::TapGestureRecognizer>> taps_;
};

}  // namespace tolvan
