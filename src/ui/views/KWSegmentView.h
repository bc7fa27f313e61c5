#pragma once
// A small base for content shown as one segment: a title and content insets
// (only stored here), appearance hooks for subclasses, and its class name as
// its analytics description.

#include <string>

#include "platform/ui/View.h"
#include "util/KWAnalyticsModels.h"

namespace tolvan {

class KWSegmentView : public platform::ui::View, public KWAnalyticsProtocol {
 public:
  explicit KWSegmentView(const platform::ui::Rect& frame = {});
  std::string className() const override { return "KWSegmentView"; }

  const std::string& headerViewItem() const { return headerViewItem_; }
  void setHeaderViewItem(std::string item) { headerViewItem_ = std::move(item); }
  const platform::ui::EdgeInsets& contentInset() const { return contentInset_; }
  void setContentInset(const platform::ui::EdgeInsets& insets) { contentInset_ = insets; }

  virtual void viewDidAppear() {}
  virtual void viewWillDisappear() {}
  std::optional<std::string> analyticsDescription() const override { return className(); }

 private:
  std::string headerViewItem_;
  platform::ui::EdgeInsets contentInset_;
};

}  // namespace tolvan
