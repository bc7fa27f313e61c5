#pragma once
// The chat picker's preview of the chosen assets: a paged full-screen
// browser (KWPagedScrollViewController: one zoomable page per asset with its
// screen-sized picture, "n/total" as the title, a single tap toggles full
// screen) with the send strip along the bottom, which springs off the
// bottom edge in full screen and back out of it. Send hands over to the
// delegate (the picker sends its selection).

#include <memory>
#include <string>
#include <vector>

#include "rx/Lifetime.h"
#include "ui/views/KWPagedScrollViewController.h"

namespace platform::ui {
class Button;
}  // namespace platform::ui

namespace tolvan {

class KWAsset;
class KWImagePickerPreviewController;

class KWImagePickerPreviewControllerDelegate {
 public:
  virtual ~KWImagePickerPreviewControllerDelegate() = default;
  // Optional: a delegate without it makes the send strip do nothing.
  virtual void imagePickerPreviewControllerDidTapSend(KWImagePickerPreviewController& controller) {}
};

class KWImagePickerPreviewController : public KWPagedScrollViewController {
 public:
  static constexpr double kSendHeight = 44;

  explicit KWImagePickerPreviewController(std::vector<std::shared_ptr<KWAsset>> assets);
  std::string className() const override { return "KWImagePickerPreviewController"; }
  void setDelegate(std::weak_ptr<KWImagePickerPreviewControllerDelegate> d) { delegate_ = std::move(d); }

  const std::vector<std::shared_ptr<KWAsset>>& assets() const { return assets_; }
  platform::ui::Button& sendButton() const { return *btnSend_; }
  const std::shared_ptr<platform::ui::Button>& btnSend() const { return btnSend_; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void setIsFullScreen(bool fullScreen) override;
  void configureScrollItemAtIndex(uint64_t page, KWZoomScrollView& view) override;
  void didTapSend();

 private:
  double sendStripY(bool fullScreen);

  std::vector<std::shared_ptr<KWAsset>> assets_;
  std::weak_ptr<KWImagePickerPreviewControllerDelegate> delegate_;
  std::shared_ptr<platform::ui::Button> btnSend_;
  bool stripLaidOut_ = false;
  rx::Lifetime lifetime_;
};

}  // namespace tolvan
