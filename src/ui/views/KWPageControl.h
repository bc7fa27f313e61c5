#pragma once
// A page indicator: a ring (8 points, line 1.8) for the current page and
// 3-point dots for the others, 17 points apart around the centre. Hidden
// below 2 pages. Taps choose a page in a zone 20 points per page and 20
// high around the centre (only with a delegate).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWPageControl;

class KWPageControlDelegate {
 public:
  virtual ~KWPageControlDelegate() = default;
  virtual void pageControlPageDidChange(KWPageControl&) {}
};

class KWPageControl : public platform::ui::View {
 public:
  static constexpr double kSpacing = 17;
  static constexpr double kRing = 8;
  static constexpr double kRingLine = 1.8;
  static constexpr double kDot = 3;

  explicit KWPageControl(const platform::ui::Rect& frame = {});
  std::string className() const override { return "KWPageControl"; }

  int64_t numberOfPages() const { return numberOfPages_; }
  void setNumberOfPages(int64_t count);
  // −1 without pages.
  int64_t currentPage() const { return currentPage_; }
  void setCurrentPage(int64_t page);
  void setDotColorCurrentPage(const platform::ui::Color& c);
  void setDotColorOtherPage(const platform::ui::Color& c);
  void setDelegate(std::weak_ptr<KWPageControlDelegate> d) { delegate_ = std::move(d); }

  // The drawn marks, one per page (empty below 2 pages).
  const std::vector<std::shared_ptr<platform::ui::ShapeLayer>>& marks() const { return marks_; }

  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  void layoutSubviews() override;
  void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

 private:
  void redraw();

  int64_t currentPage_ = -1;
  int64_t numberOfPages_ = 0;
  platform::ui::Color currentColor_ = platform::ui::Color::whiteColor();
  platform::ui::Color otherColor_ = platform::ui::Color::whiteColor();
  std::weak_ptr<KWPageControlDelegate> delegate_;
  std::vector<std::shared_ptr<platform::ui::ShapeLayer>> marks_;
};

}  // namespace tolvan
