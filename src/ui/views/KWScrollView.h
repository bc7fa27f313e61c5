#pragma once
// A scroll view with its own paging by a page width (customPageSize): a
// fling moves one page from the page under the centre; a slow release more
// than a quarter page past the page where the drag began moves one page.
// It is its own scroll delegate.

#include <cstdint>
#include <memory>

#include "platform/ui/ScrollView.h"

namespace tolvan {

class KWScrollView : public platform::ui::ScrollView, public platform::ui::ScrollViewDelegate {
 public:
  static std::shared_ptr<KWScrollView> create(const platform::ui::Rect& frame);
  explicit KWScrollView(const platform::ui::Rect& frame);
  std::string className() const override { return "KWScrollView"; }

  bool customPagingEnabled() const { return customPagingEnabled_; }
  void setCustomPagingEnabled(bool enabled);
  platform::ui::Size customPageSize() const { return customPageSize_; }
  void setCustomPageSize(platform::ui::Size size) { customPageSize_ = size; }
  int64_t startPage() const { return startPage_; }

  int64_t currentPage() const;
  // Within 0 … content width − frame width; y stays.
  platform::ui::Point contentOffsetForPage(int64_t page) const;

  void scrollViewWillBeginDragging(platform::ui::ScrollView&) override;
  void scrollViewWillEndDragging(platform::ui::ScrollView&, platform::ui::Point velocity,
                                 platform::ui::Point& target) override;

 private:
  int64_t startPage_ = 0;
  bool customPagingEnabled_ = false;
  platform::ui::Size customPageSize_{0, 0};
};

}  // namespace tolvan
