#pragma once
// Stand-in of the media subsystem's QR code screen until that subsystem
// builds it: it keeps what the caller filled in. The QR code item is that
// subsystem's type, only passed through here.

#include <cstdint>
#include <memory>
#include <string>

#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWQRCodeItem;

class KWQRCodeViewController : public KWPlaceholderViewController {
 public:
  KWQRCodeViewController() : KWPlaceholderViewController("KWQRCodeViewController", "QR Code") {}
  const std::shared_ptr<const KWQRCodeItem>& qrcodeItem() const { return qrcodeItem_; }
  void setQrcodeItem(std::shared_ptr<const KWQRCodeItem> item) { qrcodeItem_ = std::move(item); }
  const std::string& descriptionLabelText() const { return descriptionLabelText_; }
  void setDescriptionLabelText(std::string text) { descriptionLabelText_ = std::move(text); }
  int32_t shareType() const { return shareType_; }
  void setShareType(int32_t type) { shareType_ = type; }

 private:
  std::shared_ptr<const KWQRCodeItem> qrcodeItem_;
  std::string descriptionLabelText_;
  int32_t shareType_ = 0;
};

}  // namespace tolvan
