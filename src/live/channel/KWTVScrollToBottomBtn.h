#pragma once
// The chat's "more messages below" pill: an arrow icon 14 points from the
// leading edge, then the phrase "ky_more_messages_below" (white, 12 points)
// 4 points after it and 24 before the trailing edge, 10 above and below; a
// half-transparent dark fill with ends rounded to half the height at every
// layout. The host places it `trailingOffset` points past its own right
// edge, so the pill's right end stays out of sight and 10 points show after
// the text. Taps are the host's (a tap recogniser).

#include <memory>

#include "platform/ui/Forward.h"
#include "ui/views/KWTouchableOpacity.h"

namespace tolvan {

class KWTVScrollToBottomBtn : public KWTouchableOpacity {
 public:
  static constexpr double kIconLeading = 14;
  static constexpr double kLabelGap = 4;
  static constexpr double kLabelTrailing = 24;
  static constexpr double kVerticalMargin = 10;
  static constexpr uint32_t kFillRGB = 0x373b3f;
  static constexpr double kFillAlpha = 0.5;

  explicit KWTVScrollToBottomBtn(const platform::ui::Rect& frame = {});
  std::string className() const override { return "KWTVScrollToBottomBtn"; }

  double trailingOffset() const { return 14; }
  const std::shared_ptr<platform::ui::ImageView>& icon() const { return icon_; }
  const std::shared_ptr<platform::ui::Label>& lbl() const { return lbl_; }

  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  platform::ui::Size intrinsicContentSize() const override { return sizeThatFits({}); }
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::ImageView> icon_;
  std::shared_ptr<platform::ui::Label> lbl_;
};

}  // namespace tolvan
