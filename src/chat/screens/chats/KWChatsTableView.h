#pragma once
// The table of the chat list and of its search results: an element table
// with an empty-state footer whose `header` is also its table header.

#include <memory>
#include <string>

#include "ui/views/KWTableView.h"

namespace tolvan {

class KWChatsTableView : public KWTableView {
 public:
  explicit KWChatsTableView(const platform::ui::Rect& frame = {})
      : KWTableView(frame, platform::ui::TableViewStyle::Plain) {}
  std::string className() const override { return "KWChatsTableView"; }

  const std::shared_ptr<platform::ui::View>& header() const { return header_; }
  void setHeader(std::shared_ptr<platform::ui::View> header) {
    header_ = std::move(header);
    setTableHeaderView(header_);
  }

 private:
  std::shared_ptr<platform::ui::View> header_;
};

}  // namespace tolvan
