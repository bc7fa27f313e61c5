#pragma once
// The chat list's subscription notice: a framed box with a red bar on its
// left, the announcement's runs and the subscription icon on its right
// (hidden for a subscriber entering the room). The height is measured with
// the text width the cell lays out, in the theme its datasource gives it,
// remembered per table width.

#include <memory>

#include "hub/KWScreenContext.h"
#include "platform/ui/Geometry.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementDynamicHeight.h"
#include "ui/screens/KWRichTextView.h"

namespace tolvan {

class KWTVChatSubscribedElement : public RZElement, public RZElementDynamicHeight {
 public:
  KWTVChatSubscribedElement(KWRichTextView::Elements richText, bool hideIcon, KWScreenContext context);
  std::string className() const override { return "KWTVChatSubscribedElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double width) override;

  const KWRichTextView::Elements& richText() const { return richText_; }
  bool hideIcon() const { return hideIcon_; }
  // The plain text of the runs (what the row reads as).
  std::string text() const;
  // The width last measured for and its height; (0, 0) before the first.
  const platform::ui::Size& cachedSize() const { return cachedSize_; }
  // How many times the row was measured (it is once per new width).
  int measureCount() const { return measureCount_; }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWTVChatSubscribedElement>(richText_, hideIcon_, context_);
  }

 private:
  KWRichTextView::Elements richText_;
  bool hideIcon_;
  KWScreenContext context_;
  platform::ui::Size cachedSize_;
  int measureCount_ = 0;
};

}  // namespace tolvan
