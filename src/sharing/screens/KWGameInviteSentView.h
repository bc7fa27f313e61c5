#pragma once
// The card that says a share was sent into a chat, with a way back (to the
// game, to the channel) and a way to stay: a tick, "ky_game_invite_sent" and
// two round buttons, centred in its own window over a 35 % dimming. A tap
// sends one boolean on `completionBackToGame` (true: back) and fades the
// card out; once it has gone and is released, the signal completes. No tap
// outside closes it.

#include <memory>
#include <string>

#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "rx/Subject.h"
#include "sharing/KWGameInviteSentViewOpts.h"
#include "ui/views/KWModalView.h"

namespace tolvan {

class KWGameInviteSentView : public KWModalView {
 public:
  static constexpr double kWidth = 288;
  static constexpr double kIconTop = 31;
  static constexpr double kLabelGap = 16;
  static constexpr double kBackGap = 26;
  static constexpr double kStayGap = 13;
  static constexpr double kButtonSideInset = 22;

  static std::shared_ptr<KWGameInviteSentView> create(KWGameInviteSentViewOpts opts);
  explicit KWGameInviteSentView(KWGameInviteSentViewOpts opts);
  ~KWGameInviteSentView() override;
  std::string className() const override { return "KWGameInviteSentView"; }

  const KWGameInviteSentViewOpts& opts() const { return opts_; }
  rx::Signal<bool> completionBackToGame() const { return completion_.signal(); }
  const std::shared_ptr<platform::ui::ImageView>& successIcon() const { return successIcon_; }
  const std::shared_ptr<platform::ui::Label>& successLabel() const { return successLabel_; }
  const std::shared_ptr<platform::ui::Button>& backToGame() const { return backToGame_; }
  const std::shared_ptr<platform::ui::Button>& stayInZub() const { return stayInZub_; }

  // 288 wide; as high as the label's line, the icon and 208 points.
  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  void layoutSubviews() override;
  void didTapBackToGame();
  void didTapStayInZub();

 private:
  void choose(bool back);

  KWGameInviteSentViewOpts opts_;
  rx::Subject<bool> completion_;
  std::shared_ptr<platform::ui::ImageView> successIcon_;
  std::shared_ptr<platform::ui::Label> successLabel_;
  std::shared_ptr<platform::ui::Button> backToGame_;
  std::shared_ptr<platform::ui::Button> stayInZub_;
  platform::Subscription backTap_, stayTap_;
  bool chosen_ = false;
};

}  // namespace tolvan
