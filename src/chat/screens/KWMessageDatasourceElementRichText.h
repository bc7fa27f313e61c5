#pragma once
// The row of a rich-text message: its text size is measured once (at most
// 200 wide, at least 40 × 35 with the content insets); link and phone taps
// inside the text go to the delegate; Copy writes the text, or the archived
// element when it holds an emoticon; Forward hands it to the screen.

#include <memory>
#include <string>

#include "chat/screens/KWMessageDatasourceElementBase.h"
#include "chat/screens/KWNonSystemMessageCell.h"
#include "ui/screens/KWRichTextView.h"

namespace tolvan {

// Both what the text view reports and what the screen answers.
class KWMessageRichTextDelegate : public KWRichTextViewDelegate, public KWMessageProtocol {};

class KWMessageDatasourceElementRichText : public KWMessageDatasourceElementBase,
                                           public RZElementDynamicHeight,
                                           public KWNonSystemMessageCellDelegate {
 public:
  using KWMessageDatasourceElementBase::KWMessageDatasourceElementBase;
  std::string className() const override { return "KWMessageDatasourceElementRichText"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;

  void setMessageElementVM(const KWMessageElementVM& vm) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double width) override;
  platform::ui::Size richTextViewSize();
  platform::ui::Size myBubbleSize() const { return myBubbleSize_; }
  const KWRichTextView::Elements& richTextElements() const { return elements_; }

  void setDelegate(std::weak_ptr<KWMessageRichTextDelegate> d) { delegate_ = std::move(d); }
  void nonSystemMessageCellDidTapStatusView(KWNonSystemMessageCell&) override;
  void nonSystemMessageCellDidTapCopy(KWNonSystemMessageCell&) override;
  void nonSystemMessageCellDidTapForward(KWNonSystemMessageCell&) override;

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWMessageDatasourceElementRichText>(listContext());
  }

 private:
  std::weak_ptr<KWMessageRichTextDelegate> delegate_;
  KWRichTextView::Elements elements_;
  platform::ui::Size richTextViewSize_;
  platform::ui::Size myBubbleSize_;
  platform::ui::Size myNameSize_;
  double myWidth_ = 0;
};

}  // namespace tolvan
