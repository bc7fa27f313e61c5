#pragma once
// The chat picker's preview of the chosen assets: one page per asset (its
// preview-sized picture, aspect fit on black), "n/total" in the bar, back,
// and a send button that hands over to the delegate (the picker sends).

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ScrollView.h"
#include "ui/screens/KWViewController.h"

namespace platform::ui {
class Button;
class ImageView;
}  // namespace platform::ui

namespace tolvan {

class KWAsset;
class KWImagePickerPreviewController;
class KWThemedNavigationBar;

class KWImagePickerPreviewControllerDelegate {
 public:
  virtual ~KWImagePickerPreviewControllerDelegate() = default;
  virtual void imagePickerPreviewControllerDidTapSend(KWImagePickerPreviewController& controller) = 0;
};

class KWImagePickerPreviewController : public KWViewController, public platform::ui::ScrollViewDelegate {
 public:
  explicit KWImagePickerPreviewController(std::vector<std::shared_ptr<KWAsset>> assets);
  std::string className() const override { return "KWImagePickerPreviewController"; }
  void setDelegate(std::weak_ptr<KWImagePickerPreviewControllerDelegate> d) { delegate_ = std::move(d); }
  bool showNavigationBar() const override { return false; }

  const std::vector<std::shared_ptr<KWAsset>>& assets() const { return assets_; }
  size_t currentPage() const { return page_; }
  platform::ui::Button& sendButton() const { return *send_; }
  const std::vector<std::shared_ptr<platform::ui::ImageView>>& pages() const { return pages_; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;

 private:
  void updateTitle();

  std::vector<std::shared_ptr<KWAsset>> assets_;
  std::weak_ptr<KWImagePickerPreviewControllerDelegate> delegate_;
  std::shared_ptr<KWThemedNavigationBar> navBar_;
  std::shared_ptr<platform::ui::ScrollView> scroll_;
  std::vector<std::shared_ptr<platform::ui::ImageView>> pages_;
  std::shared_ptr<platform::ui::View> bottomBar_;
  std::shared_ptr<platform::ui::Button> send_;
  size_t page_ = 0;
  rx::Lifetime lifetime_;
};

}  // namespace tolvan
