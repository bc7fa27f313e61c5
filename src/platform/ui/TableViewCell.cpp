/*
 * Builds a table row from a content view and an optional accessory, and works out their geometry
 * in one place, layoutSubviews. The text, detail and image views are made on first access, and the
 * gray selection background when the cell first turns on without one. Changing the accessory swaps
 * subviews and then asks for layout, so several changes can share one pass. Selection and
 * highlight are separate flags that meet in updateSelectionLook. The accessory is a sibling of the
 * content view, not its child, which is why its position has to be known before the content can be
 * sized.
 */
#include "platform/ui/TableViewCell.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace platform::ui {

namespace {
constexpr double kTableViewCellMargin = 15;
constexpr double kAccessoryWidth = 20;
const Color kSelectedGray = Color::rgba(0.85, 0.85, 0.85);
const Color kDetailGray = Color::rgba(0.56, 0.56, 0.58);

// The accessory types' marks, drawn as text so they show in snapshots and
// can be found by tests.
class AccessoryMark : public Label {
 public:
  explicit AccessoryMark(std::string glyph) {
    setText(glyph);
    setTextColor(kDetailGray);
    setTextAlignment(TextAlignment::Center);
  }
  std::string className() const override { return "AccessoryMark"; }
};
}  // namespace

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : style_(style), reuseIdentifier_(std::move(reuseIdentifier)), contentView_(std::make_shared<View>()) {
  // The content has an engine of its own: a cell's layout never re-solves
  // the list, and scrolling the list re-solves no cell.
  contentView_->setLayoutBoundary();
  setBackgroundColor(Color::whiteColor());
  setFrame({0, 0, 320, 44});
  contentView_->setFrame(bounds());
  addSubview(contentView_);
}

TableViewCell::~TableViewCell() = default;

Label& TableViewCell::textLabel() {
  if (!textLabel_) {
    textLabel_ = std::make_shared<Label>();
    textLabel_->setFont(Font::systemFont(17));
    contentView_->addSubview(textLabel_);
    setNeedsLayout();
  }
  return *textLabel_;
}

Label* TableViewCell::detailTextLabel() {
  // Callers that don't know the style must check for null: the Default style never gets a detail
  // label.
  if (style_ == TableViewCellStyle::Default) return nullptr;
  if (!detailTextLabel_) {
    detailTextLabel_ = std::make_shared<Label>();
    // Value1 and Value2 share the 17 point gray look, while Subtitle gets 12 point black. Only
    // Value1 is also right-aligned.
    bool value = style_ == TableViewCellStyle::Value1 || style_ == TableViewCellStyle::Value2;
    detailTextLabel_->setFont(Font::systemFont(value ? 17 : 12));
    detailTextLabel_->setTextColor(value ? kDetailGray : Color::black());
    if (style_ == TableViewCellStyle::Value1) detailTextLabel_->setTextAlignment(TextAlignment::Right);
    contentView_->addSubview(detailTextLabel_);
    setNeedsLayout();
  }
  return detailTextLabel_.get();
}

ImageView& TableViewCell::imageView() {
  if (!imageView_) {
    imageView_ = std::make_shared<ImageView>();
    contentView_->addSubview(imageView_);
    setNeedsLayout();
  }
  return *imageView_;
}

// Makes a new mark on each call and returns null for None. The tint is read at that moment and
// replaces the gray set by the AccessoryMark constructor; the disclosure mark keeps the gray.
std::shared_ptr<View> TableViewCell::markForAccessory() const {
  switch (accessoryType_) {
    case TableViewCellAccessoryType::DisclosureIndicator:
      return std::make_shared<AccessoryMark>("›");
    case TableViewCellAccessoryType::Checkmark: {
      auto m = std::make_shared<AccessoryMark>("✓");
      m->setTextColor(tintColor());
      return m;
    }
    case TableViewCellAccessoryType::DetailButton:
    case TableViewCellAccessoryType::DetailDisclosureButton: {
      auto m = std::make_shared<AccessoryMark>("ⓘ");
      m->setTextColor(tintColor());
      return m;
    }
    case TableViewCellAccessoryType::None:
      break;
  }
  return nullptr;
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType t) {
  accessoryType_ = t;
  // The old mark must leave the superview before the pointer is overwritten, or it would stay on
  // screen with nothing here to remove it.
  if (accessoryMark_) accessoryMark_->removeFromSuperview();
  // A custom accessory view wins: the type is still stored, but no mark is made for it.
  accessoryMark_ = accessoryView_ ? nullptr : markForAccessory();
  if (accessoryMark_) addSubview(accessoryMark_);
  setNeedsLayout();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> v) {
  if (accessoryView_) accessoryView_->removeFromSuperview();
  accessoryView_ = std::move(v);
  if (accessoryView_) addSubview(accessoryView_);
  // Setting the same type again re-decides the mark. With Checkmark set, a custom view removes the
  // mark, and passing null later brings back a new one.
  setAccessoryType(accessoryType_);
}

void TableViewCell::setSelected(bool selected, bool) {
  selected_ = selected;
  updateSelectionLook();
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
  highlighted_ = highlighted;
  updateSelectionLook();
}

void TableViewCell::updateSelectionLook() {
  // Either flag is enough, so ending a highlight on a selected cell leaves it on.
  bool on = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
  // A selected background set earlier by the caller is kept; the gray one only fills the gap.
  if (!backgrounds_.selectedBackground() && on) {
    auto gray = std::make_shared<View>(bounds());
    gray->setBackgroundColor(kSelectedGray);
    setSelectedBackgroundView(gray);
  }
  backgrounds_.setOn(on);
}

void TableViewCell::setSwipeOffset(double dx) {
  swipeOffset_ = dx;
  setNeedsLayout();
  // Laid out at once, so the frames already match the new offset when this returns.
  layoutIfNeeded();
}

void TableViewCell::layoutSubviews() {
  View::layoutSubviews();
  Rect b = bounds();
  backgrounds_.layout(b);
  View* accessory = accessoryView_ ? accessoryView_.get() : accessoryMark_.get();
  // The content's right limit. In a 320 wide cell at offset 0, a mark sits at 320 - 15 - 20 = 285
  // and the content ends at 280; without an accessory it runs to 320.
  double right = b.width();
  if (accessory) {
    Size s = accessory->bounds().size;
    // Marks take a fixed slot of full height, as does a custom view that has no width yet.
    if (accessory == accessoryMark_.get() || s.width <= 0) s = {kAccessoryWidth, b.height()};
    s.height = std::min(s.height, b.height());
    accessory->setFrame({b.width() - kTableViewCellMargin - s.width + swipeOffset_,
                         (b.height() - s.height) / 2, s.width, s.height});
    right = accessory->frame().minX() - 5;
  }
  contentView_->setFrame({swipeOffset_, 0, right, b.height()});
  Rect c = contentView_->bounds();
  double x = kTableViewCellMargin;
  // An image view without an image takes no room, so the text starts at 15. An image 30 wide moves
  // it to 60.
  if (imageView_ && imageView_->image()) {
    Size s = imageView_->sizeThatFits({0, 0});
    s.height = std::min(s.height, c.height());
    imageView_->setFrame({x, (c.height() - s.height) / 2, s.width, s.height});
    x += s.width + kTableViewCellMargin;
  }
  double endX = c.width() - (accessory ? 0 : kTableViewCellMargin);
  double h = c.height();
  // Both lines are centred as one block: in a height of 44 with lines of 20 and 14, the title
  // starts at 5 and the detail at 25. With an empty detail the title falls through to the
  // single-line layout below.
  if (style_ == TableViewCellStyle::Subtitle && detailTextLabel_ && !detailTextLabel_->text().empty()) {
    double th = textLabel_ ? textLabel_->sizeThatFits({endX - x, 0}).height : 0;
    double dh = detailTextLabel_->sizeThatFits({endX - x, 0}).height;
    double top = (h - th - dh) / 2;
    if (textLabel_) textLabel_->setFrame({x, top, endX - x, th});
    detailTextLabel_->setFrame({x, top + th, endX - x, dh});
    return;
  }
  double detailWidth = 0;
  if (detailTextLabel_ && !detailTextLabel_->text().empty()) {
    // The detail gets at most half the room, so a long one can't push out the title. Between 15
    // and 305 the cap is 145; a detail of 60 starts at 245 and leaves the title 222 after the gap
    // of 8.
    detailWidth = std::min(detailTextLabel_->sizeThatFits({0, h}).width, (endX - x) / 2);
    detailTextLabel_->setFrame({endX - detailWidth, 0, detailWidth, h});
    detailWidth += 8;
  } else if (detailTextLabel_) {
    // Collapsed to zero width, so no frame from an earlier text remains.
    detailTextLabel_->setFrame({endX, 0, 0, h});
  }
  if (textLabel_) textLabel_->setFrame({x, 0, std::max(0.0, endX - detailWidth - x), h});
}

void TableViewCell::drawContent(DrawContext& ctx) const {
  if (!separatorShown_) return;
  Rect b = bounds();
  // One device pixel: 0.5 points at scale 2. The lower bound of 1 keeps a zero scale out of the
  // division.
  double hair = 1.0 / std::max(1.0, ctx.scale());
  ctx.fillRect({separatorInset_.left, b.height() - hair,
                b.width() - separatorInset_.left - separatorInset_.right, hair},
               separatorColor_);
}

std::string TableViewCell::textForLookup() const {
  return {};
}

}  // namespace platform::ui
