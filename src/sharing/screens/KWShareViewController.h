#pragma once
// The bottom sheet that shares a web link: the app's chats, Facebook or a
// copy of the link, for guests and users alike. It slides up over the
// current screen (the from-bottom transition, the screen below dimmed) and
// away again; a chosen target goes to the share manager once the sheet has
// gone, so the manager's feedback (the chat picker, the dialog, the guest
// login, the "link copied" HUD) shows over the screen that opened it. A tap
// on the dimmed screen, on the heading or in the gap above the cancel button
// closes the sheet; the button row itself never closes it. The sheet keeps
// nothing after it has gone.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hub/KWScreenContext.h"
#include "platform/ui/GestureRecognizer.h"
#include "sharing/screens/KWShareButton.h"
#include "ui/screens/KWViewController.h"
#include "ui/views/KWTransformTransitioningDelegate.h"

namespace platform::ui {
class Button;
class Label;
class ScrollView;
class TapGestureRecognizer;
}  // namespace platform::ui

namespace tolvan {

class KWFromBottomAnimator;

class KWShareViewController : public KWViewController,
                              public KWTransformTransitioningDelegate,
                              public platform::ui::GestureRecognizerDelegate {
 public:
  static constexpr double kSideMargin = 18;
  static constexpr double kCancelBottom = 21;
  static constexpr double kCancelHeight = 44;

  // The only way to make one (it becomes its own transitioning delegate).
  static std::shared_ptr<KWShareViewController> create(KWScreenContext context, std::string shareURL,
                                                       uint32_t gameID);
  KWShareViewController(KWScreenContext context, std::string shareURL, uint32_t gameID);
  std::string className() const override { return "KWShareViewController"; }

  const std::string& shareURL() const { return shareURL_; }
  uint32_t gameID() const { return gameID_; }
  const std::vector<KWShareButtonModel>& buttonModels() const { return buttonModels_; }
  const std::vector<std::shared_ptr<KWShareButton>>& buttons() const { return buttons_; }
  const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
  const std::shared_ptr<platform::ui::Label>& shareToLabel() const { return shareToLabel_; }
  const std::shared_ptr<platform::ui::View>& buttonContainer() const { return buttonContainer_; }
  const std::shared_ptr<platform::ui::Button>& cancelButton() const { return cancelButton_; }
  const std::shared_ptr<KWFromBottomAnimator>& animator() const { return animator_; }

  void viewDidLoad() override;
  void didTapToDismiss();
  bool gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) override;

 private:
  KWScreenContext context_;
  void didChoose(KWShareItemPlatform platform);

  std::string shareURL_;
  uint32_t gameID_;
  std::shared_ptr<KWFromBottomAnimator> animator_;
  std::vector<KWShareButtonModel> buttonModels_;
  std::shared_ptr<platform::ui::View> contentView_;
  std::shared_ptr<platform::ui::Label> shareToLabel_;
  std::shared_ptr<platform::ui::ScrollView> scrollView_;
  std::shared_ptr<platform::ui::View> buttonContainer_;
  std::vector<std::shared_ptr<KWShareButton>> buttons_;
  std::shared_ptr<platform::ui::Button> cancelButton_;
  std::shared_ptr<platform::ui::TapGestureRecognizer> dismissTap_;
  platform::Subscription cancelTap_;
};

}  // namespace tolvan
