/*
 * Shows one picture of the review list in a reusable cell and passes its taps on. A tap goes from
 * the button to the cell, from there to the element that last filled the cell, and then to the
 * element's own delegate, with weak links at both delegate steps. Pictures may arrive late, so
 * each filling of a cell takes a new token and an image is shown only if its token is still the
 * cell's.
 */
#include "forum/picker/KWForumEditImagesElement.h"

#include "platform/foundation/WeakSelf.h"

#include <cmath>

#include "forum/picker/KWForumEditImagesButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"

namespace tolvan {

namespace {
// Counts from 1, so no token equals the 0 a new cell starts with. The counter has no lock, so
// calls must stay on one thread.
uint64_t nextRequestToken() {
  static uint64_t token = 0;
  return ++token;
}
}  // namespace

KWForumEditImagesElementCell::KWForumEditImagesElementCell(platform::ui::TableViewCellStyle style,
                                                           const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier),
      selectedImageView_(std::make_shared<platform::ui::ImageView>()),
      editButton_(KWForumEditImagesButton::create()),
      closeButton_(platform::ui::Button::make()) {
  setBackgroundColor(platform::ui::Color::clear());
  contentView().setBackgroundColor(platform::ui::Color::clear());
  selectedImageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  // The two buttons are subviews of this picture view, so they get touches only while it accepts
  // them.
  selectedImageView_->setUserInteractionEnabled(true);
  closeButton_->setImage(platform::ui::ImageAssets::shared().named("previewlist_nav_ic_removeimage"));
  closeButton_->setAccessibilityIdentifier("KWForumEditImagesElementCell.remove");
  contentView().addSubview(selectedImageView_);
  selectedImageView_->addSubview(editButton_);
  selectedImageView_->addSubview(closeButton_);
  // Owned by the cell, so the actions end with it (its weak self does not exist yet here).
  editTap_ = editButton_->addAction(platform::ui::ControlEventTouchUpInside, [this](platform::ui::Control&) {
    if (auto d = delegate_.lock()) d->cellDidTapEdit(*this);
  });
  closeTap_ =
      closeButton_->addAction(platform::ui::ControlEventTouchUpInside, [this](platform::ui::Control&) {
        if (auto d = delegate_.lock()) d->cellDidTapClose(*this);
      });
}

void KWForumEditImagesElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  selectedImageView_->setFrame({0, 5, b.width(), std::max(0.0, b.height() - 10)});
  // Both buttons 10 from the content view's top edge (5 into the picture's frame).
  const auto edit = editButton_->sizeThatFits({b.width(), 23});
  editButton_->setFrame({10, 5, edit.width, std::max(23.0, edit.height)});
  closeButton_->setFrame({b.width() - 10 - 30, 5, 30, 30});
}

// A picture of 800 by 600 at width 320 gives 320 * 600 / 800 + 10 = 250. The cell's layout takes
// the 10 off again, and the remaining 320 by 240 has the picture's own shape, so aspect fit leaves
// no bars.
double KWForumEditImagesElement::requiredHeightForWidth(double width) {
  const auto size = selectedImage_.dimensions();
  // Written as !(x > 0) so that NaN also ends in the fallback, as zero and negative sizes do;
  // infinity is caught by isfinite.
  if (!(size.width > 0) || !(size.height > 0) || !std::isfinite(size.width) || !std::isfinite(size.height))
    return kFallbackHeight;
  return width * size.height / size.width + 10;
}

std::shared_ptr<platform::ui::TableViewCell> KWForumEditImagesElement::cellForTableView(
    platform::ui::TableView& tableView) {
  // The cast is unchecked and relies on makeCell building this cell type.
  auto cell = std::static_pointer_cast<KWForumEditImagesElementCell>(RZElement::cellForTableView(tableView));
  cell->setBorderStyle(RZElementBorderStyleNone);
  cell->setDelegate(platform::sharedSelf(this));
  // Cleared first, so a reused cell does not show the previous row's picture while the new one
  // loads or when there is no request.
  cell->selectedImageView().setImage(nullptr);
  cell->editButton().startCycle();
  // A reused cell drops the request of the row it showed before.
  cell->imageRequest = rx::Subscription();
  const uint64_t token = nextRequestToken();
  // Set before the request starts, so an image delivered during start already matches. If the cell
  // was filled with token 7 and then refilled with 8, a late image for 7 is dropped.
  cell->requestToken = token;
  if (auto request = selectedImage_.fullResolutionImage()) {
    auto weak = platform::weakSelf(cell.get());
    cell->imageRequest = request->start({.value = [weak, token](const KWImageOrAsset::ImagePtr& image) {
      auto c = weak.lock();
      if (c && c->requestToken == token) c->selectedImageView().setImage(image);
    }});
  }
  return cell;
}

// Passes the element rather than the cell, since the cell may later show another row while the
// element stands for one picture.
void KWForumEditImagesElement::cellDidTapEdit(KWForumEditImagesElementCell&) {
  if (auto d = delegate_.lock()) d->elementDidTapEditImage(*this);
}

void KWForumEditImagesElement::cellDidTapClose(KWForumEditImagesElementCell&) {
  if (auto d = delegate_.lock()) d->elementDidTapDeleteImage(*this);
}

}  // namespace tolvan
