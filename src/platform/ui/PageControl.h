#pragma once
// A row of dots for the pages of a pager; a tap left or right of the current
// dot moves one page that way and sends value-changed.

#include "platform/ui/Control.h"

namespace platform::ui {

class PageControl : public Control {
 public:
  PageControl();
  std::string className() const override { return "PageControl"; }

  int numberOfPages() const { return pages_; }
  void setNumberOfPages(int n);
  int currentPage() const { return current_; }
  // Clamped to the pages; sends nothing.
  void setCurrentPage(int page);
  bool hidesForSinglePage() const { return hidesForSinglePage_; }
  void setHidesForSinglePage(bool h);
  Color pageIndicatorTintColor() const { return dot_; }
  void setPageIndicatorTintColor(const Color& c) {
    dot_ = c;
    setNeedsDisplay();
  }
  Color currentPageIndicatorTintColor() const { return current_dot_; }
  void setCurrentPageIndicatorTintColor(const Color& c) {
    current_dot_ = c;
    setNeedsDisplay();
  }

  static constexpr double kDotSize = 7;
  static constexpr double kDotSpacing = 9;
  Size sizeForNumberOfPages(int pages) const;
  Size intrinsicContentSize() const override { return sizeForNumberOfPages(pages_); }
  void endTracking(Point p) override;
  void drawContent(DrawContext& ctx) const override;

 private:
  void updateHidden();
  int pages_ = 0;
  int current_ = 0;
  bool hidesForSinglePage_ = false;
  Color dot_ = Color::white(1, 0.3);
  Color current_dot_ = Color::whiteColor();
};

}  // namespace platform::ui
