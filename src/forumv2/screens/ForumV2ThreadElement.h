#pragma once
// The row of one thread in a thread list, drawn by a ForumV2ThreadView.
// Its height is measured on one shared off-screen cell at the asked width
// and kept per width (the bottom of the time label + 18 + one pixel, where
// the separator ends). A cell laid out as a middle row puts its separator
// 18 points under the time label, inset 12 on both sides; a last row's
// full-width separator comes from the row.

#include <memory>
#include <string>

#include "forumv2/ForumV2Thread.h"
#include "forumv2/screens/ForumV2ThreadElementProtocol.h"
#include "hub/KWScreenContext.h"
#include "platform/ui/Geometry.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWClientStream;
class ForumV2ThreadView;

class ForumV2ThreadElementCell : public RZElementCell {
 public:
  static constexpr double kSeparatorGap = 18;

  // Its thread view draws with `context` (the one of its rows' screen).
  ForumV2ThreadElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier,
                           KWScreenContext context);
  std::string className() const override { return "ForumV2ThreadElementCell"; }
  ForumV2ThreadView& threadView() const { return *threadView_; }
  void configureTheme() override;
  void layoutSubviews() override;
  void layoutMyself();

 private:
  KWScreenContext context_;
  std::shared_ptr<ForumV2ThreadView> threadView_;
};

class ForumV2ThreadElement : public RZElement,
                             public RZElementDynamicHeight,
                             public ForumV2ThreadElementProtocol {
 public:
  ForumV2ThreadElement(ForumV2Thread thread, KWScreenContext context);
  std::string className() const override { return "ForumV2ThreadElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double width) override;

  const std::string& title() const { return title_; }
  const platform::ui::Size& cachedSize() const { return cachedSize_; }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<ForumV2ThreadElement>(threadContent(), context_);
  }

 private:
  void fill(ForumV2ThreadView& view) const;

  KWScreenContext context_;
  std::string title_;
  platform::ui::Size cachedSize_{};
};

}  // namespace tolvan
