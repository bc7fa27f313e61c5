/*
 * Builds, lays out and refills the cell that shows one filter. A cell is built once by create()
 * and can then be given one element after another through setElement. Each element brings its
 * name, its selected state and an image signal, and the cell subscribes to that signal. The
 * picture may arrive long after the call, so the subscription's lifetime and an identity check tie
 * it to the element it was requested for.
 */
#include "media/editor/KWImageEditorFilterBarElement.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {

using platform::ui::Rect;

std::shared_ptr<platform::ui::CollectionViewCell> KWImageEditorFilterBarElement::makeCell() const {
  return KWImageEditorFilterBarElementCell::create();
}

std::shared_ptr<KWImageEditorFilterBarElementCell> KWImageEditorFilterBarElementCell::create() {
  auto cell = std::make_shared<KWImageEditorFilterBarElementCell>();
  cell->setFrame(Rect{0, 0, 54, 80});
  cell->setUp();
  return cell;
}

void KWImageEditorFilterBarElementCell::setUp() {
  contentView().setBackgroundColor(platform::ui::Color::clear());
  container_ = std::make_shared<platform::ui::View>();
  contentView().addSubview(container_);
  imageView_ = std::make_shared<platform::ui::ImageView>();
  imageView_->layer()->setCornerRadius(2.5);
  imageView_->layer()->setMasksToBounds(true);
  imageView_->setClipsToBounds(true);
  imageView_->layer()->setBorderColor(platform::ui::Color::white(1));
  // No border until setElement gives a selected element a width of 2.
  imageView_->layer()->setBorderWidth(0);
  imageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  container_->addSubview(imageView_);
  name_ = std::make_shared<platform::ui::Label>();
  name_->setFont(KWTheme::fontOfSize(10));
  name_->setTextColor(platform::ui::Color::fromRGBHex(0xD2D5D8));
  name_->setTextAlignment(platform::ui::TextAlignment::Center);
  container_->addSubview(name_);
}

// The container is the picture (12 points below its top) over the name (6
// points below the picture), centred in the cell.
void KWImageEditorFilterBarElementCell::layoutSubviews() {
  CollectionViewCell::layoutSubviews();
  const auto b = bounds();
  contentView().setFrame(b);
  // Measured with practically no limit, so the text is neither wrapped nor cut. With a name 12
  // high, h is 74, and in a 54 by 80 cell the container starts at (5, 3).
  const double nameHeight = name_->sizeThatFits({1e6, 1e6}).height;
  const double h = 12 + 44 + 6 + nameHeight;
  container_->setFrame(Rect{(b.width() - 44) / 2, (b.height() - h) / 2, 44, h});
  imageView_->setFrame(Rect{0, 12, 44, 44});
  name_->setFrame(Rect{0, 62, 44, nameHeight});
}

void KWImageEditorFilterBarElementCell::setElement(const std::shared_ptr<KWCollElement>& element) {
  element_ = std::dynamic_pointer_cast<KWImageEditorFilterBarElement>(element);
  // Replacing the lifetime ends the previous element's subscription before the new one starts.
  // This happens even when the new element is null or of another type, which leaves the cell
  // without a picture.
  render_ = std::make_unique<platform::Lifetime>();
  imageView_->setImage(nullptr);
  if (!element_) return;
  name_->setText(element_->filterName);
  imageView_->layer()->setBorderWidth(element_->filterSelected ? 2 : 0);
  auto weak = platform::weakSelf(this);
  // Held weakly, so a waiting callback keeps neither the cell nor the element alive.
  std::weak_ptr<KWImageEditorFilterBarElement> shown = element_;
  element_->renderImage.subscribe(*render_,
                                  [weak, shown](const KWImageEditorFilterBarElement::ImagePtr& image) {
                                    auto self = weak.lock();
                                    auto e = shown.lock();
                                    // A reused cell ignores the late picture of the element it showed before.
                                    if (self && e && self->element_ == e) self->imageView_->setImage(image);
                                  });
  // The new name can have another height, which moves the centred container.
  setNeedsLayout();
}

}  // namespace tolvan
