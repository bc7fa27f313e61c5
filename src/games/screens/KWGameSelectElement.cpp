#include "games/screens/KWGameSelectElement.h"

#include "hub/KWRegionCodes.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/webimage/ImageViewWebImage.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::Size;

std::shared_ptr<platform::ui::CollectionViewCell> KWGameSelectElement::makeCell() const {
  return std::make_shared<KWGameSelectElementCell>();
}

Size KWGameSelectElement::cellSizeWithCollectionViewSize(Size size, platform::ui::CollectionViewLayout&) {
  const double width = (size.width - 16) * 0.5;
  return {width, width / (32.0 / 35.0)};
}

KWGameSelectElementCell::KWGameSelectElementCell() {
  backgroundImgView_ = std::make_shared<platform::ui::ImageView>();
  backgroundImgView_->layer()->setCornerRadius(2);
  backgroundImgView_->setClipsToBounds(true);
  backgroundImgView_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  contentView().addSubview(backgroundImgView_);
  checked_ = std::make_shared<platform::ui::ImageView>();
  contentView().addSubview(checked_);
}

std::string KWGameSelectElementCell::shippedCoverName(const std::string& region, uint32_t gameID) {
  // Only known region codes name a resource: the region never becomes part
  // of a path of its own choosing.
  if (!isRegionCode(region) || gameID == 0) return {};
  return "gamelist." + region + "." + std::to_string(gameID);
}

void KWGameSelectElementCell::setElement(const std::shared_ptr<KWCollElement>& element) {
  element_ = element;
  auto* card = dynamic_cast<KWGameSelectElement*>(element.get());
  if (!card) return;
  auto& assets = platform::ui::ImageAssets::shared();
  checked_->setImage(assets.named(card->isChecked() ? "chat_nav_checkbox_p" : "chat_nav_checkbox_normal"));
  std::shared_ptr<platform::ui::Image> placeholder = assets.named("gameselected_bg_img_loading");
  const std::string shipped = shippedCoverName(card->region(), card->game().gameID);
  if (!shipped.empty())
    if (auto image = assets.named(shipped)) placeholder = image;
  // The cell has no frame yet when it is given its element: the download
  // waits for the layout (layoutSubviews), and meanwhile an answer for the
  // card's earlier game is dropped.
  platform::webimage::cancelCurrentImageLoad(*backgroundImgView_);
  backgroundImgView_->setImage(placeholder);
  coverURL_ = card->game().coverImageURL;
  coverPending_ = true;
  setNeedsLayout();
}

void KWGameSelectElementCell::layoutSubviews() {
  platform::ui::CollectionViewCell::layoutSubviews();
  const auto b = contentView().bounds();
  const Rect cover{8, 8, std::max(0.0, b.width() - 16), std::max(0.0, b.height() - 16)};
  backgroundImgView_->setFrame(cover);
  if (coverPending_ && cover.width() > 0 && cover.height() > 0) {
    coverPending_ = false;
    // The placeholder already shows; the loader replaces it only while the
    // cell still shows this cover.
    platform::webimage::setImageWithURL(backgroundImgView_, coverURL_, backgroundImgView_->image(),
                                        platform::webimage::WebImageRetryFailed);
  }
  const Size box = checked_->image() ? checked_->image()->size() : Size{0, 0};
  checked_->setFrame(Rect{cover.maxX() - 5 - box.width, cover.minY() + 5, box.width, box.height});
}

}  // namespace tolvan
