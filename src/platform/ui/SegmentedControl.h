#pragma once
// A row of equal segments, one selected; a tap on a segment selects it and
// sends value-changed. It draws the segments' frames, the selected segment
// and the titles (drawSegmentTitle, which a subclass may replace).

#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace platform::ui {

class SegmentedControl : public Control {
 public:
  static constexpr int kNoSegment = -1;

  SegmentedControl() = default;
  explicit SegmentedControl(std::vector<std::string> titles);
  std::string className() const override { return "SegmentedControl"; }

  size_t numberOfSegments() const { return titles_.size(); }
  void insertSegment(const std::string& title, size_t index);
  void removeSegment(size_t index);
  void removeAllSegments();
  // Empty for an index out of range.
  std::string titleForSegment(size_t index) const;
  void setTitle(const std::string& title, size_t index);
  bool isSegmentEnabled(size_t index) const;
  void setSegmentEnabled(bool enabled, size_t index);

  int selectedSegmentIndex() const { return selected_; }
  // Sends nothing; kNoSegment or an index out of range clears the selection.
  void setSelectedSegmentIndex(int index);
  // A momentary control does not keep its selection after the tap.
  bool isMomentary() const { return momentary_; }
  void setMomentary(bool m) { momentary_ = m; }

  Rect segmentRect(size_t index) const;
  // The segment under `p` (this view's coordinates), or kNoSegment.
  int segmentAt(Point p) const;

  std::string textForLookup() const override;
  Size intrinsicContentSize() const override;
  void endTracking(Point p) override;
  void drawContent(DrawContext& ctx) const override;

 protected:
  virtual void drawSegmentTitle(DrawContext& ctx, size_t index, const Rect& rect, bool selected) const;

 private:
  std::vector<std::string> titles_;
  std::vector<bool> enabled_;
  int selected_ = kNoSegment;
  bool momentary_ = false;
};

}  // namespace platform::ui
