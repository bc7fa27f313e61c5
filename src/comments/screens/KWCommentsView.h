#pragma once
// The embeddable comment list: the comments of one object (list mode) or
// the replies of one root comment (reply mode), with an entry bar under it
// (its own, or in the bottom sheet the one of the page that opened the
// sheet). It owns the list's datasource and answers it: pushes, HUDs, and
// the reply flow (a guest gets the login; a reply keeps its draft when the
// send fails and clears it when it succeeds). A tap outside the open input
// saves the draft and closes the input.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "comments/KWComment.h"
#include "comments/compose/KWCommentEntryBar.h"
#include "comments/screens/KWCommentDatasourceDelegate.h"
#include "comments/screens/KWCommentElementCell.h"
#include "hub/KWScreenContext.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"
#include "rx/Lifetime.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class NavigationController;
class TableView;
class TapGestureRecognizer;
}  // namespace platform::ui

namespace tolvan {

class KWCommentDatasource;
class KWCommentManager;
class KWCommentReplyDatasource;
class KWCommentsView;

class KWCommentsViewDelegate {
 public:
  virtual ~KWCommentsViewDelegate() = default;
  virtual void commentsViewDidScrollToTop(KWCommentsView&) {}
  virtual platform::ui::NavigationController* navigationControllerForCommentsView(KWCommentsView& view) = 0;
  virtual platform::ui::View* commentViewNeedsPresentorView(KWCommentsView& view) = 0;
  // The entry bar replies go to when the view shows none of its own.
  virtual KWCommentEntryBar* commentsViewAssociatedEntryBar(KWCommentsView&) { return nullptr; }
};

class KWCommentsView : public platform::ui::View,
                       public KWCommentDatasourceDelegate,
                       public KWCommentEntryBarDelegate,
                       public platform::ui::GestureRecognizerDelegate,
                       public KWThemeable {
 public:
  // List mode.
  static std::shared_ptr<KWCommentsView> initWithThreadID(
      const KWScreenContext& context, const std::string& threadID, std::optional<uint64_t> forumID,
      bool showBottomBar, bool showPullToRefresh, bool showThreadDetail,
      const std::shared_ptr<KWCommentsViewDelegate>& delegate, uint32_t entryBarMode,
      std::optional<std::string> shareURL);
  // Reply mode.
  static std::shared_ptr<KWCommentsView> initWithRootComment(
      const KWScreenContext& context, const KWCommentPtr& rootComment, const std::string& commentObjectID,
      std::optional<std::string> originalURL, bool showBottomBar, bool showPullToRefresh,
      const std::shared_ptr<KWCommentsViewDelegate>& delegate);

  KWCommentsView();
  std::string className() const override { return "KWCommentsView"; }

  const std::string& threadID() const { return threadID_; }
  const std::optional<uint64_t>& forumID() const { return forumID_; }
  uint32_t commentType() const { return commentType_; }
  bool showBottomBar() const { return showBottomBar_; }
  void setShowBottomBar(bool show);
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  platform::ui::View& contentView() const { return *contentView_; }
  const std::shared_ptr<KWCommentEntryBar>& entryBar() const { return entryBar_; }
  const std::shared_ptr<KWCommentDatasource>& datasource() const { return datasource_; }
  const std::shared_ptr<KWCommentReplyDatasource>& commentReplyDatasource() const { return replyDatasource_; }
  const KWCommentPtr& rootComment() const { return rootComment_; }
  platform::Color bottomBarColor() const;

  void dismissActiveInput();
  void showKeyboardIfNeeded();
  void configureConstraints();

  // --- the datasource's delegate ---
  void pushViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override;
  void popViewController() override;
  void commentDatasourceCommentDidTriggerReply(RZElementsDatasource& datasource,
                                               const std::shared_ptr<KWCommentContent>& item) override;
  void commentDatasourceCommentDidNavToReply(RZElementsDatasource& datasource,
                                             const KWCommentPtr& comment) override;
  void commentDatasourceRequireShowLoading(RZElementsDatasource& datasource) override;
  void commentDatasourceRequireHideLoading(RZElementsDatasource& datasource) override;
  void showLoadingHUD() override;
  void hideHUD() override;
  void showErrorHud(const std::string& text) override;
  void commentDatasourceDidScrollToTop(RZElementsDatasource& datasource) override;

  // --- the entry bar's delegate ---
  void commentEntryBarRequireFrameChange(KWCommentEntryBar& bar) override;
  std::shared_ptr<platform::ui::View> commentEntryBarNeedsPresentorView(KWCommentEntryBar& bar) override;
  void commentEntryBarRequireShowLoading(KWCommentEntryBar& bar) override;
  void commentEntryBarRequireHideLoading(KWCommentEntryBar& bar) override;
  void commentEntryBarShowSuccessHudWithText(KWCommentEntryBar& bar, const std::string& text) override;

  bool gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) override;
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  void commonSetUp();
  KWCommentEntryBar* targetEntryBar();
  std::shared_ptr<KWCommentManager> manager() const;
  void handleError(const platform::Error& error);

  KWScreenContext context_;
  KWCommentRowEnvironment environment_;
  std::string threadID_;
  std::optional<uint64_t> forumID_;
  bool showBottomBar_ = true;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<platform::ui::View> contentView_;
  KWCommentPtr rootComment_;
  std::shared_ptr<KWCommentDatasource> datasource_;
  std::shared_ptr<KWCommentReplyDatasource> replyDatasource_;
  std::shared_ptr<KWCommentEntryBar> entryBar_;
  uint32_t commentType_ = 0;
  std::weak_ptr<KWCommentsViewDelegate> delegate_;
  std::shared_ptr<platform::ui::TapGestureRecognizer> tapToDismiss_;
  uint32_t entryBarMode_ = 2;
  std::optional<std::string> shareURL_;
  std::optional<std::string> originalURL_;
  double measuredWidth_ = 0;
  rx::Lifetime lifetime_;
};

}  // namespace tolvan
