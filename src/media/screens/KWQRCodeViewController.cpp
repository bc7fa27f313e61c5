#include "media/screens/KWQRCodeViewController.h"

#include <algorithm>

#include "app/core/KWClientStream.h"
#include "media/KWQRCodeItem.h"
#include "media/KWQRCodeManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/WeakSelf.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;

KWQRCodeViewController::KWQRCodeViewController(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

void KWQRCodeViewController::setQrcodeItem(std::shared_ptr<const KWQRCodeItem> item) {
  qrcodeItem_ = std::move(item);
  if (isViewLoaded()) loadCode();
}

void KWQRCodeViewController::setDescriptionLabelText(std::string text) {
  descriptionLabelText_ = std::move(text);
  if (descriptionLabel_) descriptionLabel_->setText(descriptionLabelText_);
}

void KWQRCodeViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  codeImageView_ = std::make_shared<platform::ui::ImageView>();
  codeImageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  codeImageView_->setAccessibilityIdentifier(kCodeImageID);
  view()->addSubview(codeImageView_);
  descriptionLabel_ = std::make_shared<platform::ui::Label>();
  descriptionLabel_->setFont(KWTheme::fontOfSize(14));
  descriptionLabel_->setNumberOfLines(0);
  descriptionLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  descriptionLabel_->setText(descriptionLabelText_);
  view()->addSubview(descriptionLabel_);
  configureTheme();
  loadCode();
}

void KWQRCodeViewController::loadCode() {
  auto h = hub_.lock();
  if (!qrcodeItem_ || !h || !h->managerQRCode()) return;
  auto weak = platform::ui::weakSelf(this);
  auto item = qrcodeItem_;
  loading_ = h->managerQRCode()->qrcodeImageForItem(item).subscribe(
      [weak, item](const std::shared_ptr<platform::ui::Image>& image) {
        // A picture for an item no longer shown is dropped.
        if (auto self = weak.lock(); self && self->qrcodeItem_ == item) self->codeImageView_->setImage(image);
      },
      [](const platform::Error&) {});
}

void KWQRCodeViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  const Rect b = view()->bounds();
  const double side = std::min(kCodeSide, std::max(0.0, b.width() - 40));
  codeImageView_->setFrame({(b.width() - side) / 2, 40, side, side});
  const double width = std::max(0.0, b.width() - 40);
  const double height = descriptionLabel_->sizeThatFits({width, 0}).height;
  descriptionLabel_->setFrame({20, codeImageView_->frame().maxY() + 20, width, height});
}

void KWQRCodeViewController::configureTheme() {
  KWViewController::configureTheme();
  if (!descriptionLabel_) return;
  const auto& common = *currentAppTheme()->common();
  view()->setBackgroundColor(common.bgColor());
  descriptionLabel_->setTextColor(common.primaryLighterTextColor());
}

}  // namespace tolvan
