#pragma once
// The script web view's comments bar over the comment entry bar: the bar
// under the page, its comments sheet over the view it is shown in, its
// loading and success messages in that view, and a layout pass of that view
// whenever the bar's height or the keyboard changes. The comments'
// module provides its maker as the hub's KWRCTWebViewCommentsBarMaker.

#include <memory>
#include <optional>
#include <string>

#include "comments/compose/KWCommentEntryBar.h"
#include "hub/KWScreenContext.h"
#include "ports/KWRCTWebViewCommentsBar.h"

namespace tolvan {

class KWClientStream;

class KWRCTWebViewEntryBar : public KWRCTWebViewCommentsBar,
                             public KWCommentEntryBarDelegate,
                             public std::enable_shared_from_this<KWRCTWebViewEntryBar> {
 public:
  static std::shared_ptr<KWRCTWebViewEntryBar> make(KWScreenContext context, platform::ui::View& presenter);
  KWRCTWebViewEntryBar(KWScreenContext context, platform::ui::View& presenter);

  const std::shared_ptr<KWCommentEntryBar>& entryBar() const { return bar_; }

  std::shared_ptr<platform::ui::View> barView() override { return bar_; }
  double requiredHeight() const override { return bar_->requiredHeight(); }
  double keyboardHeight() const override { return bar_->keyboardH(); }
  void showForThread(const std::string& threadID, const std::optional<platform::URL>& shareURL,
                     std::optional<uint64_t> forumID) override;
  void hide() override;
  bool isInputActive() const override { return bar_->inputState() == 1; }
  void saveDraftAndDismissInput() override;

  std::shared_ptr<platform::ui::View> commentEntryBarNeedsPresentorView(KWCommentEntryBar& bar) override;
  void commentEntryBarRequireFrameChange(KWCommentEntryBar& bar) override;
  void commentEntryBarShowSuccessHudWithText(KWCommentEntryBar& bar, const std::string& text) override;
  void commentEntryBarRequireShowLoading(KWCommentEntryBar& bar) override;
  void commentEntryBarRequireHideLoading(KWCommentEntryBar& bar) override;

 private:
  KWScreenContext context_;
  std::weak_ptr<platform::ui::View> presenter_;
  std::shared_ptr<KWCommentEntryBar> bar_;
};

// The hub's maker of these bars, each with the hub's screen context as it
// is when the bar is made (the maker lives in the hub's ports, so it holds
// the hub weakly).
class KWRCTWebViewEntryBarMaker final : public KWRCTWebViewCommentsBarMaker {
 public:
  explicit KWRCTWebViewEntryBarMaker(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}
  std::shared_ptr<KWRCTWebViewCommentsBar> makeCommentsBar(platform::ui::View& presenter) override;

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
