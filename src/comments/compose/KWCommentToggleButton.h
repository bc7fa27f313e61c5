#pragma once
// The entry bar's comment button: a 22-point bubble icon (tinted at rest,
// the blue pressed picture while the comments are open) with a blue count
// badge up and right of its centre, hidden while the count text is empty.

#include <cstdint>
#include <memory>

#include "platform/ui/Control.h"
#include "platform/ui/Forward.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWCommentToggleButton : public platform::ui::Control, public KWThemeable {
 public:
  static std::shared_ptr<KWCommentToggleButton> create();
  KWCommentToggleButton();
  std::string className() const override { return "KWCommentToggleButton"; }

  uint64_t commentAndReplyCount() const { return count_; }
  void setCommentAndReplyCount(uint64_t count);
  bool isActive() const { return active_; }
  void setIsActive(bool active);
  void changeActiveState(bool active, bool animated);

  void configureTheme() override;
  void layoutSubviews() override;

  const std::shared_ptr<platform::ui::ImageView>& commentIcon() const { return icon_; }
  const std::shared_ptr<platform::ui::View>& commentCountView() const { return badge_; }
  const std::shared_ptr<platform::ui::Label>& commentCountLbl() const { return label_; }

 private:
  void build();

  bool active_ = false;
  uint64_t count_ = 0;
  std::shared_ptr<platform::ui::ImageView> icon_;
  std::shared_ptr<platform::ui::View> badge_;
  std::shared_ptr<platform::ui::Label> label_;
};

}  // namespace tolvan
