/*
 * Joins an entry bar to the comments sheet opened for it, passing the sheet's questions and its
 * drag-down on to the bar. It owns the sheet but holds the bar weakly, so once the bar is gone the
 * answers are null.
 */
#include "comments/screens/KWCommentsEntryBarSheet.h"

#include "comments/compose/KWCommentEntryBar.h"

namespace tolvan {

std::shared_ptr<KWCommentsEntryBarSheet> KWCommentsEntryBarSheet::make(
    const std::string& objectID, const std::shared_ptr<KWCommentEntryBar>& bar,
    const std::shared_ptr<platform::ui::ViewController>& from, KWScreenContext context) {
  auto holder = std::make_shared<KWCommentsEntryBarSheet>();
  holder->bar_ = bar;
  holder->sheet_ = KWCommentsFromBottomView::initWithThreadID(objectID, from, std::move(context));
  // The sheet keeps its delegate weakly: the caller must hold the returned object, or the sheet
  // loses its link to the bar.
  holder->sheet_->delegate = holder;
  return holder;
}

void KWCommentsEntryBarSheet::presentInView(platform::ui::View& view) {
  sheet_->presentInView(view, {});
}

// Closing this way does not notify the bar; only the sheet's own drag or scroll dismissal does.
void KWCommentsEntryBarSheet::dismiss() {
  sheet_->dismiss();
}

void KWCommentsEntryBarSheet::commentsBottomViewDidPanToDismiss(KWCommentsFromBottomView&) {
  if (auto bar = bar_.lock()) bar->commentsBottomViewDidPanToDismiss();
}

platform::ui::View* KWCommentsEntryBarSheet::commentsBottomViewNeedsPresentorView(KWCommentsFromBottomView&) {
  auto bar = bar_.lock();
  return bar ? bar->commentsBottomViewNeedsPresentorView().get() : nullptr;
}

KWCommentEntryBar* KWCommentsEntryBarSheet::commentsBottomAssociatedCommentEntryBar(
    KWCommentsFromBottomView&) {
  return bar_.lock().get();
}

}  // namespace tolvan
