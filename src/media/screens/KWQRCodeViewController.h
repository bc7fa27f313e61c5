#pragma once
// The QR code of an item (the user's own, usually): the code's picture, with
// the app's mark in its middle, and a description under it.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Disposable.h"
#include "ui/screens/KWViewController.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace tolvan {

class KWClientStream;
class KWQRCodeItem;

class KWQRCodeViewController : public KWViewController {
 public:
  static constexpr double kCodeSide = 250;
  static constexpr const char* kCodeImageID = "qrcode.image";

  explicit KWQRCodeViewController(std::weak_ptr<KWClientStream> hub);
  std::string className() const override { return "KWQRCodeViewController"; }
  std::optional<std::string> analyticsDescription() const override { return "qr_code"; }

  const std::shared_ptr<const KWQRCodeItem>& qrcodeItem() const { return qrcodeItem_; }
  void setQrcodeItem(std::shared_ptr<const KWQRCodeItem> item);
  const std::string& descriptionLabelText() const { return descriptionLabelText_; }
  void setDescriptionLabelText(std::string text);
  int32_t shareType() const { return shareType_; }
  void setShareType(int32_t type) { shareType_ = type; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void configureTheme() override;
  platform::ui::ImageView& codeImageView() const { return *codeImageView_; }

 private:
  void loadCode();

  std::weak_ptr<KWClientStream> hub_;
  std::shared_ptr<const KWQRCodeItem> qrcodeItem_;
  std::string descriptionLabelText_;
  int32_t shareType_ = 0;
  std::shared_ptr<platform::ui::ImageView> codeImageView_;
  std::shared_ptr<platform::ui::Label> descriptionLabel_;
  platform::Subscription loading_;
};

}  // namespace tolvan
