#pragma once
// Shows the QR code of one item large in the middle of the screen with a
// description above it; the bar's more button offers to save the picture to
// the photo album or to share it on Facebook, once the picture is there. The
// picture comes from the session's QR code manager (drawn off the main loop,
// kept per item, so a second visit has it at once). Share type 0 is the
// user's own code, 1 a group's; other types have no analytics names.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/Forward.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWClientStream;
class KWQRCodeScreenServices;
class KWQRCodeItem;

class KWQRCodeViewController : public KWViewController {
 public:
  static constexpr double kCodeSide = 213;
  static constexpr const char* kMoreButtonID = "KWQRCode.more";
  static constexpr const char* kImageViewID = "KWQRCode.image";

  explicit KWQRCodeViewController(KWScreenContext context);
  ~KWQRCodeViewController() override;
  std::string className() const override { return "KWQRCodeViewController"; }
  std::optional<std::string> analyticsDescription() const override;

  const std::shared_ptr<const KWQRCodeItem>& qrcodeItem() const { return qrcodeItem_; }
  void setQrcodeItem(std::shared_ptr<const KWQRCodeItem> item) { qrcodeItem_ = std::move(item); }
  const std::string& descriptionLabelText() const { return descriptionLabelText_; }
  void setDescriptionLabelText(std::string text) { descriptionLabelText_ = std::move(text); }
  int32_t shareType() const { return shareType_; }
  void setShareType(int32_t type) { shareType_ = type; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillLayoutSubviews() override;
  void configureTheme() override;

  void didTapMoreButton();
  void saveQRCode();
  void shareToFacebook();

  const std::shared_ptr<platform::ui::Image>& qrcodeImage() const { return qrcodeImage_; }
  void setQrcodeImage(std::shared_ptr<platform::ui::Image> image);
  platform::ui::Label& msgLabel() const { return *msgLabel_; }
  platform::ui::ImageView& qrcodeImageView() const { return *qrcodeImageView_; }

 private:
  std::shared_ptr<KWQRCodeScreenServices> screenServices() const;

  KWScreenContext context_;
  std::shared_ptr<const KWQRCodeItem> qrcodeItem_;
  std::string descriptionLabelText_;
  int32_t shareType_ = 0;
  std::shared_ptr<platform::ui::Label> msgLabel_;
  std::shared_ptr<platform::ui::ImageView> qrcodeImageView_;
  std::shared_ptr<platform::ui::Image> qrcodeImage_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
