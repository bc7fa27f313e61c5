#pragma once
// The signed-in user's app avatar (an 80-point picture with a white border
// 2 wide) with a name below it that the owner sets. The avatar follows
// every change of the current user.

#include <memory>

#include "hub/KWScreenContext.h"
#include "platform/ui/View.h"
#include "rx/Disposable.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

class KWAvatarView;
class KWClientStream;

class KWZubAvatarNameView : public platform::ui::View, public KWThemeable {
 public:
  static std::shared_ptr<KWZubAvatarNameView> create(KWScreenContext context);
  explicit KWZubAvatarNameView(KWScreenContext context);
  std::string className() const override { return "KWZubAvatarNameView"; }

  KWAvatarView* profilePic() const { return profilePic_.get(); }
  platform::ui::Label* name() const { return name_.get(); }

  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  void layoutSubviews() override;
  void configureTheme() override;

 private:
  void followCurrentUser();
  void showCurrentUser();

  KWScreenContext context_;
  std::shared_ptr<KWAvatarView> profilePic_;
  std::shared_ptr<platform::ui::Label> name_;
  rx::Subscription userSubscription_;
};

}  // namespace tolvan
