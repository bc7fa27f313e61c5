#pragma once
// The comments sheet of an entry bar: the bottom sheet of the bar's object,
// whose replies go to that bar's composer and whose drag-down closes it and
// tells the bar. Made for the composers' entry bar (KWCommentEntryBarSheet).

#include <memory>
#include <string>

#include "comments/compose/KWCommentComposeServices.h"
#include "comments/screens/KWCommentsFromBottomView.h"

namespace tolvan {

class KWCommentsEntryBarSheet : public KWCommentEntryBarSheet,
                                public KWCommentsFromBottomViewDelegate,
                                public std::enable_shared_from_this<KWCommentsEntryBarSheet> {
 public:
  // `from`: the screen under the sheet, whose navigation controller the
  // sheet's rows push on.
  static std::shared_ptr<KWCommentsEntryBarSheet> make(
      const std::string& objectID, const std::shared_ptr<KWCommentEntryBar>& bar,
      const std::shared_ptr<platform::ui::ViewController>& from, KWScreenContext context);

  void presentInView(platform::ui::View& view) override;
  void dismiss() override;
  const std::shared_ptr<KWCommentsFromBottomView>& sheet() const { return sheet_; }

  void commentsBottomViewDidPanToDismiss(KWCommentsFromBottomView& sheet) override;
  platform::ui::View* commentsBottomViewNeedsPresentorView(KWCommentsFromBottomView& sheet) override;
  KWCommentEntryBar* commentsBottomAssociatedCommentEntryBar(KWCommentsFromBottomView& sheet) override;

 private:
  std::weak_ptr<KWCommentEntryBar> bar_;
  std::shared_ptr<KWCommentsFromBottomView> sheet_;
};

}  // namespace tolvan
