/*
 * Shows an offline message and, for a channel with a picture of its own, covers the message with
 * that picture. setChannel starts the image load and writes the text at once, so the message
 * stands while the picture loads or if it fails. The load's answer touches the view only after
 * checking that it still fits the current channel. layoutSubviews stacks icon and text in one
 * centred block and gives the picture the whole view.
 */
#include "live/player/KWTVStreamErrorView.h"

#include "platform/foundation/WeakSelf.h"
#include "ui/KWScreenLooks.h"

#include <algorithm>

#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/webimage/WebImageManager.h"
#include "ui/theme/KWTheme.h"
#include "util/PhraseFormatter.h"
#include "util/PhraseLookup.h"

namespace tolvan {

using platform::ui::Color;

KWTVStreamErrorView::KWTVStreamErrorView()
    : container_(std::make_shared<platform::ui::View>()),
      moonIcon_(std::make_shared<platform::ui::ImageView>()),
      errorLbl_(std::make_shared<platform::ui::Label>()),
      customOfflineImgView_(std::make_shared<platform::ui::ImageView>()) {
  setBackgroundColor(Color::fromRGBHex(0x07060a));
  moonIcon_->setImage(platform::ui::ImageAssets::shared().named("live_palyer_img_offline"));
  moonIcon_->setContentMode(platform::ui::ContentMode::Center);
  errorLbl_->setFont(KWTheme::fontOfSize(12));
  errorLbl_->setTextColor(Color::fromRGBHex(0x26292c));
  errorLbl_->setNumberOfLines(0);
  errorLbl_->setPreferredMaxLayoutWidth(280);
  errorLbl_->setTextAlignment(platform::ui::TextAlignment::Center);
  // The name stays empty until setChannel supplies one.
  errorLbl_->setText(formatPhrase(kwPhraseOf(this, "ky_channel_offline"), {std::string()}));
  container_->addSubview(moonIcon_);
  container_->addSubview(errorLbl_);
  addSubview(container_);
  customOfflineImgView_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  customOfflineImgView_->setClipsToBounds(true);
  customOfflineImgView_->setHidden(true);
  // Added after container_, so it lies above the message when shown.
  addSubview(customOfflineImgView_);
}

void KWTVStreamErrorView::setChannel(const KWTVChannel& channel) {
  // Set before the load starts, because the answer is compared with this member and may come at
  // once.
  channel_ = channel;
  if (!channel.offlinePic.empty()) {
    auto url = platform::URL::parse(channel.offlinePic);
    auto manager = platform::webimage::WebImageManager::shared();
    if (url && manager) {
      auto weak = platform::weakSelf(this);
      // A copy, since the channel passed in may be gone when the load answers.
      const std::string wanted = channel.offlinePic;
      // A failed picture is not remembered as bad: the next channel update tries again.
      manager->loadImage(
          *url, platform::webimage::WebImageRetryFailed,
          [weak, wanted](const std::shared_ptr<platform::ui::Image>& image, const auto&, auto, const auto&) {
            auto self = weak.lock();
            // Compares picture addresses and not whole channels, so an update that changes only
            // the name still accepts a picture under way.
            if (!self || !image || !self->channel_ || self->channel_->offlinePic != wanted) return;
            self->customOfflineImgView_->setImage(image);
            self->customOfflineImgView_->setHidden(false);
          });
    }
  } else {
    // The image stays in the hidden view; hiding it is enough to uncover the message.
    customOfflineImgView_->setHidden(true);
  }
  errorLbl_->setText(formatPhrase(kwPhraseOf(this, "ky_channel_offline"), {channel.name}));
  setNeedsLayout();
}

void KWTVStreamErrorView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const double width = std::min(b.size.width, 280.0);
  const auto text = errorLbl_->sizeThatFits({width, 10000});
  // Example: a view 375 wide gives a block 280 wide with an icon of 120 at x 80; with text 30 high
  // the block is 150 high. In a view 100 wide, block and icon both shrink to 100.
  const double moon = std::min(120.0, width);
  const double height = moon + text.height;
  container_->setFrame({{(b.size.width - width) / 2, (b.size.height - height) / 2}, {width, height}});
  moonIcon_->setFrame({{(width - moon) / 2, 0}, {moon, moon}});
  errorLbl_->setFrame(
      {{(width - std::min(text.width, width)) / 2, moon}, {std::min(text.width, width), text.height}});
  customOfflineImgView_->setFrame(b);
}

}  // namespace tolvan
