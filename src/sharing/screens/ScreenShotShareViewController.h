#pragma once
// Shares game screenshots a page hands over: the screenshots one below the
// other at the screen's width (each at its own height-to-width ratio, no
// gaps), a 130-point strip with the app's QR code and three lines, and
// under the scrolling area a fixed 200-point panel with three targets: the
// app's chats, Facebook and the photo album. Every target gets the same one
// picture of the screenshots and the strip together, composed at the first
// tap (whatever is scrolled into view) and kept; a successful save shows
// "hud_saved_to_phone". The QR code may arrive after the screen shows; until
// then its square is white. The screen stays open after a share.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hub/KWScreenContext.h"
#include "platform/foundation/Disposable.h"
#include "sharing/KWShareItemPlatform.h"
#include "sharing/screens/KWShareButton.h"
#include "ui/screens/KWViewController.h"

namespace platform::ui {
class Image;
class ImageView;
class Label;
class ScrollView;
}  // namespace platform::ui

namespace tolvan {

class ScreenShotShareViewController : public KWViewController {
 public:
  static constexpr double kQRCodeViewHeight = 130;
  static constexpr double kShareContainerHeight = 200;
  static constexpr double kQRSide = 90;
  // The composed picture's size limit (a 4096 × 4096 picture): a longer
  // content is composed at a smaller scale.
  static constexpr int64_t kMaxShareImagePixels = 4096ll * 4096;

  // At least one screenshot (the bridge opens no screen for none).
  ScreenShotShareViewController(KWScreenContext context,
                                std::vector<std::shared_ptr<platform::ui::Image>> screenshotArr,
                                uint32_t gameID);
  static std::shared_ptr<ScreenShotShareViewController> create(
      KWScreenContext context, std::vector<std::shared_ptr<platform::ui::Image>> screenshotArr,
      uint32_t gameID);
  std::string className() const override { return "ScreenShotShareViewController"; }
  std::optional<std::string> analyticsDescription() const override { return std::string("screenshot_share"); }

  const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::vector<std::shared_ptr<platform::ui::ImageView>>& screenshotArr() const {
    return screenshotArr_;
  }
  const std::vector<double>& HWRatioArr() const { return HWRatioArr_; }
  const std::shared_ptr<platform::ui::View>& qrCodeView() const { return qrCodeView_; }
  const std::shared_ptr<platform::ui::ImageView>& qrCode() const { return qrCode_; }
  const std::shared_ptr<platform::ui::View>& shareContainer() const { return shareContainer_; }
  const std::shared_ptr<platform::ui::View>& btnContainer() const { return btnContainer_; }
  const std::shared_ptr<platform::ui::Label>& lblShare() const { return lblShare_; }
  const std::vector<std::shared_ptr<KWShareButton>>& shareBtns() const { return shareBtns_; }
  const std::shared_ptr<platform::ui::Image>& shareImg() const { return shareImg_; }
  uint32_t gameID() const { return gameID_; }

  void viewDidLoad() override;
  void configureTheme() override;
  void share(KWShareItemPlatform platform);

 private:
  KWScreenContext context_;
  void buildConstraints();

  std::shared_ptr<platform::ui::ScrollView> scrollView_;
  std::vector<std::shared_ptr<platform::ui::ImageView>> screenshotArr_;
  std::vector<double> HWRatioArr_;
  std::shared_ptr<platform::ui::View> qrCodeView_;
  std::shared_ptr<platform::ui::View> qrCodeDivider_;
  std::shared_ptr<platform::ui::ImageView> qrCode_;
  std::shared_ptr<platform::ui::View> qrCodeContent_;
  std::shared_ptr<platform::ui::Label> lblQRCodeTop_, lblQRCodeMiddle_, lblQRCodeBottom_;
  std::shared_ptr<platform::ui::View> shareContainer_;
  std::shared_ptr<platform::ui::View> shareDivider_;
  std::shared_ptr<platform::ui::View> btnContainer_;
  std::shared_ptr<platform::ui::Label> lblShare_;
  std::vector<std::shared_ptr<KWShareButton>> shareBtns_;
  std::shared_ptr<platform::ui::Image> shareImg_;
  uint32_t gameID_;
  platform::Subscription qrSubscription_;
};

}  // namespace tolvan
