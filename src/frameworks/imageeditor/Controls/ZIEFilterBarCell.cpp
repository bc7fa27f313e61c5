/*
 * Builds the filter bar's cell and keeps its state in the subviews themselves: picture, name and
 * mark are read back from the image view, the label and the border width. make has to run first,
 * since the accessors reach straight into views that setupSubviews creates. Reuse blanks the cell
 * and moves its generation on.
 */
#include "frameworks/imageeditor/Controls/ZIEFilterBarCell.h"

#include "frameworks/imageeditor/Utility/ZIEUtilities.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"

namespace tolvan {

using platform::ui::Rect;

std::shared_ptr<ZIEFilterBarCell> ZIEFilterBarCell::make() {
  auto cell = std::make_shared<ZIEFilterBarCell>();
  // The size comes first because setupSubviews reads bounds(). Across, 5 + 44 + 5 fills the 54
  // points; down, the picture ends at 56 and the name runs from 62 to 74.
  cell->setFrame(Rect{0, 0, 54, 80});
  cell->setupSubviews();
  return cell;
}

void ZIEFilterBarCell::setupSubviews() {
  // The content view takes the cell's size before the picture and the name
  // go in: growing it later would push them down by their top margins.
  contentView().setFrame(bounds());
  contentView().setBackgroundColor(ZIEColorWithHexCode(0x191919));
  imageView_ = std::make_shared<platform::ui::ImageView>();
  imageView_->setFrame(Rect{5, 12, 44, 44});
  imageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  imageView_->layer()->setCornerRadius(4);
  imageView_->layer()->setMasksToBounds(true);
  imageView_->setClipsToBounds(true);
  // The colour is set once at width 0, so marking and unmarking change just the width.
  imageView_->layer()->setBorderColor(platform::ui::Color::white(1));
  imageView_->layer()->setBorderWidth(0);
  imageView_->setAutoresizingMask(platform::ui::AutoresizingFlexibleTopMargin);
  contentView().addSubview(imageView_);
  label_ = std::make_shared<platform::ui::Label>();
  label_->setFrame(Rect{0, 62, 54, 12});
  label_->setTextColor(platform::ui::Color::white(1));
  label_->setFont(platform::ui::Font::systemFont(10));
  label_->setTextAlignment(platform::ui::TextAlignment::Center);
  label_->setAutoresizingMask(platform::ui::AutoresizingFlexibleTopMargin);
  contentView().addSubview(label_);
}

void ZIEFilterBarCell::prepareForReuse() {
  CollectionViewCell::prepareForReuse();
  setImage(nullptr);
  setText("");
  removeHighlight();
  // A preview asked for under generation 3 finds 4 here and no longer matches, even before the
  // cell gets its next filter.
  ++generation_;
}

std::shared_ptr<platform::ui::Image> ZIEFilterBarCell::image() const {
  return imageView_->image();
}
void ZIEFilterBarCell::setImage(std::shared_ptr<platform::ui::Image> image) {
  imageView_->setImage(std::move(image));
}
std::string ZIEFilterBarCell::text() const {
  return label_->text();
}
void ZIEFilterBarCell::setText(const std::string& text) {
  label_->setText(text);
}
void ZIEFilterBarCell::highlight() {
  imageView_->layer()->setBorderWidth(2);
}
void ZIEFilterBarCell::removeHighlight() {
  imageView_->layer()->setBorderWidth(0);
}
bool ZIEFilterBarCell::isMarked() const {
  return imageView_->layer()->borderWidth() > 0;
}

}  // namespace tolvan
