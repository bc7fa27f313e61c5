#pragma once
// The Facebook avatar and the app account's avatar side by side with a link
// between them. State 0 and 1 are the two phases of the linking loop (the
// avatars spread while the link fades out, then close in while it fades in
// and turns into place, then rest a second, about every two seconds); state
// 2 shows the two linked, their badges meeting in the middle and the shiny
// link between them. The paddings follow the screen: narrow screens (the
// shorter side at most 320 points) get the smaller ones.

#include <memory>

#include "hub/KWScreenContext.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class ImageView;
}

namespace tolvan {

class KWClientStream;
class KWFBAvatarNameView;
class KWZubAvatarNameView;

class KWFBConnectAvatarsView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kBadgeSide = 35;

  static std::shared_ptr<KWFBConnectAvatarsView> create(KWScreenContext context);
  explicit KWFBConnectAvatarsView(KWScreenContext context);
  ~KWFBConnectAvatarsView() override;
  std::string className() const override { return "KWFBConnectAvatarsView"; }

  int state() const { return state_; }
  // Stores the state and animates into it (0 starts the loop, 2 ends it);
  // any other value is only stored.
  void setState(int state);

  // Top padding and the side padding of states 0, 1 and 2.
  static double initialPadding();
  static double endPadding();
  static double connectedPadding();

  KWFBAvatarNameView* fbAvatarNameView() const { return fbAvatarNameView_.get(); }
  KWZubAvatarNameView* zubAvatarNameView() const { return zubAvatarNameView_.get(); }
  platform::ui::ImageView* fbIcon() const { return fbIcon_.get(); }
  platform::ui::ImageView* zubIcon() const { return zubIcon_.get(); }
  platform::ui::ImageView* linkIcon() const { return linkIcon_.get(); }
  platform::ui::ImageView* shinyLinkIcon() const { return shinyLinkIcon_.get(); }

  void layoutSubviewsForState(int state);
  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  void layoutSubviews() override;
  void configureTheme() override;

 private:
  void build();

  KWScreenContext context_;
  int state_ = 0;
  // Counts the setState calls, so that a step of an earlier one acts on nothing.
  unsigned generation_ = 0;
  platform::TimerId rest_ = 0;
  std::shared_ptr<platform::ui::ImageView> linkIcon_;
  std::shared_ptr<KWFBAvatarNameView> fbAvatarNameView_;
  std::shared_ptr<platform::ui::ImageView> fbIcon_;
  std::shared_ptr<KWZubAvatarNameView> zubAvatarNameView_;
  std::shared_ptr<platform::ui::ImageView> zubIcon_;
  std::shared_ptr<platform::ui::ImageView> shinyLinkIcon_;
};

}  // namespace tolvan
