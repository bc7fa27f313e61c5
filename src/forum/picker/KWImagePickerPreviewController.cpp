#include "forum/picker/KWImagePickerPreviewController.h"

#include <algorithm>
#include <cmath>

#include "media/model/KWAsset.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/WeakSelf.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWTheme.h"
#include "util/PhraseLookup.h"

namespace tolvan {

KWImagePickerPreviewController::KWImagePickerPreviewController(std::vector<std::shared_ptr<KWAsset>> assets)
    : assets_(std::move(assets)) {}

void KWImagePickerPreviewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  auto weak = platform::ui::weakSelf(this);
  view()->setBackgroundColor(platform::ui::Color::black());
  scroll_ = std::make_shared<platform::ui::ScrollView>();
  scroll_->setPagingEnabled(true);
  scroll_->setAccessibilityIdentifier("KWImagePickerPreviewController.pages");
  scroll_->setDelegate(std::static_pointer_cast<platform::ui::ScrollViewDelegate>(
      std::static_pointer_cast<KWImagePickerPreviewController>(shared_from_this())));
  view()->addSubview(scroll_);
  for (const auto& asset : assets_) {
    auto page = std::make_shared<platform::ui::ImageView>();
    page->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
    page->setClipsToBounds(true);
    scroll_->addSubview(page);
    pages_.push_back(page);
    std::weak_ptr<platform::ui::ImageView> weakPage = page;
    asset->highQualityThumb().start(lifetime_, {.value = [weakPage](const KWAsset::ImagePtr& image) {
                                      if (auto p = weakPage.lock()) p->setImage(image);
                                    }});
  }
  navBar_ = KWThemedNavigationBar::create();
  view()->addSubview(navBar_);
  navBar_->setUpConstraintsAndBackWithViewController(*this);
  bottomBar_ = std::make_shared<platform::ui::View>();
  bottomBar_->setBackgroundColor(platform::ui::Color::black().withAlpha(0.6));
  send_ = platform::ui::Button::make();
  send_->setTitle(localizedPhrase("ky_bt_send"));
  send_->setTitleColor(platform::ui::Color::fromRGBHex(0xe72f2f));
  send_->titleLabel()->setFont(KWTheme::fontOfSize(15));
  send_->setAccessibilityIdentifier("KWImagePickerPreviewController.send");
  send_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    auto self = weak.lock();
    if (!self) return;
    if (auto d = self->delegate_.lock()) d->imagePickerPreviewControllerDidTapSend(*self);
  });
  bottomBar_->addSubview(send_);
  view()->addSubview(bottomBar_);
  updateTitle();
}

void KWImagePickerPreviewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  const auto b = view()->bounds();
  const double top = KWThemedNavigationBar::requiredHeight();
  navBar_->setFrame({0, 0, b.width(), top});
  const double barH = 44;
  bottomBar_->setFrame({0, b.height() - barH, b.width(), barH});
  const auto sendSize = send_->sizeThatFits({b.width(), barH});
  send_->setFrame({b.width() - 15 - sendSize.width - 10, 0, sendSize.width + 10, barH});
  const double h = std::max(0.0, b.height() - top - barH);
  scroll_->setFrame({0, top, b.width(), h});
  for (size_t i = 0; i < pages_.size(); ++i)
    pages_[i]->setFrame({b.width() * static_cast<double>(i), 0, b.width(), h});
  scroll_->setContentSize({b.width() * static_cast<double>(pages_.size()), h});
}

void KWImagePickerPreviewController::scrollViewDidScroll(platform::ui::ScrollView& scrollView) {
  const double w = scrollView.bounds().width();
  if (w <= 0 || pages_.empty()) return;
  const double n = std::round(scrollView.contentOffset().x / w);
  page_ = static_cast<size_t>(std::clamp(n, 0.0, static_cast<double>(pages_.size() - 1)));
  updateTitle();
}

void KWImagePickerPreviewController::updateTitle() {
  if (!navBar_) return;
  navBar_->setTitle(assets_.empty() ? std::string()
                                    : std::to_string(page_ + 1) + "/" + std::to_string(assets_.size()));
}

}  // namespace tolvan
