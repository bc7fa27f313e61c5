/*
 * Keeps a list of titles with an enabled flag for each, lets a touch choose one and draws the row
 * with cairo. The titles and flags are changed together, so one index fits both, and the selection
 * is either kNoSegment or an index into them. Drawing and hit testing divide the width by the
 * number of titles in the same way, so a touch finds the segment seen under it. Only a finished
 * touch sends value-changed; changes made by code are silent.
 */
#include "platform/ui/SegmentedControl.h"

#include <cmath>

#include "platform/ui/DrawContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewRenderer.h"

namespace platform::ui {

// titles_ is declared before enabled_ and so is filled first; the flags must take their count from
// the member, as the parameter has been moved from.
SegmentedControl::SegmentedControl(std::vector<std::string> titles)
    : titles_(std::move(titles)), enabled_(titles_.size(), true) {
  setFrame({0, 0, 80.0 * static_cast<double>(titles_.size()), 32});
}

void SegmentedControl::insertSegment(const std::string& title, size_t index) {
  // An index past the end appends.
  index = std::min(index, titles_.size());
  titles_.insert(titles_.begin() + static_cast<ptrdiff_t>(index), title);
  enabled_.insert(enabled_.begin() + static_cast<ptrdiff_t>(index), true);
  // Keeps the same title selected: with segment 1 selected, an insertion at 0 or 1 moves the
  // selection to 2. kNoSegment is below every index and stays.
  if (selected_ >= static_cast<int>(index)) ++selected_;
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

void SegmentedControl::removeSegment(size_t index) {
  if (index >= titles_.size()) return;
  titles_.erase(titles_.begin() + static_cast<ptrdiff_t>(index));
  enabled_.erase(enabled_.begin() + static_cast<ptrdiff_t>(index));
  // Removing the selected segment clears the selection and does not pass it to a neighbour;
  // removing an earlier one shifts it down by one.
  if (selected_ == static_cast<int>(index)) {
    selected_ = kNoSegment;
  } else if (selected_ > static_cast<int>(index)) {
    --selected_;
  }
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

void SegmentedControl::removeAllSegments() {
  titles_.clear();
  enabled_.clear();
  selected_ = kNoSegment;
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

std::string SegmentedControl::titleForSegment(size_t index) const {
  return index < titles_.size() ? titles_[index] : std::string();
}

void SegmentedControl::setTitle(const std::string& title, size_t index) {
  if (index >= titles_.size()) return;
  titles_[index] = title;
  setNeedsDisplay();
}

bool SegmentedControl::isSegmentEnabled(size_t index) const {
  return index < enabled_.size() && enabled_[index];
}

void SegmentedControl::setSegmentEnabled(bool enabled, size_t index) {
  if (index < enabled_.size()) enabled_[index] = enabled;
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
  // The sign is tested before the cast, since a negative number would become a huge size_t.
  selected_ = index >= 0 && static_cast<size_t>(index) < titles_.size() ? index : kNoSegment;
  setNeedsDisplay();
}

Rect SegmentedControl::segmentRect(size_t index) const {
  if (titles_.empty() || index >= titles_.size()) return {};
  double w = bounds().width() / static_cast<double>(titles_.size());
  return {bounds().minX() + w * static_cast<double>(index), bounds().minY(), w, bounds().height()};
}

int SegmentedControl::segmentAt(Point p) const {
  if (!bounds().contains(p) || titles_.empty()) return kNoSegment;
  double w = bounds().width() / static_cast<double>(titles_.size());
  // With three segments in a width of 240 each is 80 wide, so x = 170 gives 2.125 and segment 2.
  int i = static_cast<int>(std::floor((p.x - bounds().minX()) / w));
  // Guards against rounding that would give an index just outside the row.
  return std::clamp(i, 0, static_cast<int>(titles_.size()) - 1);
}

std::string SegmentedControl::textForLookup() const {
  return selected_ >= 0 ? titles_[static_cast<size_t>(selected_)] : std::string();
}

Size SegmentedControl::intrinsicContentSize() const {
  return {kNoIntrinsicMetric, 32};
}

// The segment under the finger at the end counts. Ending outside the control or on a disabled
// segment changes nothing.
void SegmentedControl::endTracking(Point p) {
  int i = segmentAt(p);
  if (i == kNoSegment || !isSegmentEnabled(static_cast<size_t>(i))) return;
  // A momentary control sends on each accepted tap; an ordinary one stays silent when its selected
  // segment is tapped again.
  bool changed = i != selected_ || momentary_;
  // Set before sending, so that a handler reads the new index; a momentary control clears it only
  // after the handlers have run.
  selected_ = i;
  if (changed) sendActionsForControlEvents(ControlEventValueChanged);
  if (momentary_) selected_ = kNoSegment;
  setNeedsDisplay();
}

void SegmentedControl::drawContent(DrawContext& ctx) const {
  cairo_t* cr = ctx.cairo();
  Color tint = tintColor();
  // Half a point inwards keeps the one-point outline, which is stroked on both sides of its path,
  // inside the bounds.
  Rect b = bounds().insetBy(0.5, 0.5);
  for (size_t i = 0; i < titles_.size(); ++i) {
    Rect r = segmentRect(i);
    if (static_cast<int>(i) == selected_) ctx.fillRect(r, tint);
    drawSegmentTitle(ctx, i, r, static_cast<int>(i) == selected_);
  }
  ctx.addPath(Path::roundedRect(b, 4));
  ctx.setColor(tint);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Starts at 1 because the dividers stand between segments; the outline already draws the outer
  // edges.
  for (size_t i = 1; i < titles_.size(); ++i) {
    double x = segmentRect(i).minX();
    cairo_move_to(cr, x, b.minY());
    cairo_line_to(cr, x, b.maxY());
  }
  cairo_stroke(cr);
}

void SegmentedControl::drawSegmentTitle(DrawContext& ctx, size_t index, const Rect& rect,
                                        bool selected) const {
  // The title centred in its segment: the control's tint on the plain
  // segments, the ground colour on the filled one.
  Label title(rect);
  title.setText(titles_[index]);
  title.setFont(Font::systemFont(13));
  title.setTextAlignment(TextAlignment::Center);
  title.setTextColor(selected ? Color::whiteColor() : tintColor());
  // The label carries the segment's own state, so one segment can be disabled while the control is
  // not.
  title.setEnabled(isSegmentEnabled(index));
  ViewRenderer::drawView(ctx, title);
}

}  // namespace platform::ui
