#pragma once
// Fills one table with a forum thread list: the logic's cached first batch
// at once, then the service's first batch; the forum's sticky threads, topic
// card and special users when the logic asks for them; the next batch when
// the user nears the end (within 40 points); pull-to-refresh; a new first
// batch whenever the logic says its list changed. It tells its delegate,
// the screen, when to show or hide the loading indicator and the
// back-to-top control, how many threads there are and which one was tapped.
//
// Only the current logic's answers are applied: a new logic disposes the
// fetches of the previous one (so a late page of an earlier search never
// replaces newer rows) and clears its topic, stickies and special users. A
// load-more waits for the current logic's first page from the service, and
// a first page that arrives while a load-more runs drops it. A page whose
// next start is not above its own start ends the list, so a faulty server
// cannot make it page forever.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "forum/KWForumTag.h"
#include "forum/KWForumThreadList.h"
#include "forum/KWForumTopic.h"
#include "platform/foundation/Lifetime.h"
#include "rx/Signal.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWForumNavigation;
class KWForumThread;
class KWForumThreadListDatasource;
class KWForumThreadListLogic;

enum KWForumNextBatchState : uint32_t {
  KWForumNextBatchStateFetching = 0,
  KWForumNextBatchStateMore = 1,
  KWForumNextBatchStateEnd = 2,
};

class KWForumThreadListDatasourceDelegate {
 public:
  virtual ~KWForumThreadListDatasourceDelegate() = default;
  virtual void forumThreadListDatasourceDidSelectThread(KWForumThreadListDatasource&,
                                                        const KWForumThread&) = 0;
  virtual void forumThreadListDatasourceNeedsDisplayLoading(KWForumThreadListDatasource&) {}
  virtual void forumThreadListDatasourceNeedsHideLoading(KWForumThreadListDatasource&) {}
  // Before the datasource's own scroll handling; false skips it for this event.
  virtual bool forumThreadListDatasourceDidScroll(KWForumThreadListDatasource&) { return true; }
  virtual void forumThreadListDatasourceDidScrollToTop(KWForumThreadListDatasource&) {}
  virtual void forumThreadListDatasourceNeedsDisplayToTop(KWForumThreadListDatasource&) {}
  virtual void forumThreadListDatasourceNeedsHideToTop(KWForumThreadListDatasource&) {}
  virtual void forumThreadListDatasourceUpdateWithThreadCount(KWForumThreadListDatasource&,
                                                              uint64_t /*count*/) {}
};

class KWForumThreadListElementBuilderProtocol {
 public:
  virtual ~KWForumThreadListElementBuilderProtocol() = default;
  virtual void buildElementsWithDatasource(KWForumThreadListDatasource& datasource) = 0;
  virtual void clearCachedElements() = 0;
};

class KWForumThreadListDatasource : public RZElementsDatasource, public KWThemeable {
 public:
  static constexpr double kLoadMoreDistance = 40;
  static constexpr double kSectionFooterHeight = 10;

  // A null builder: the default one. `navigation` opens the topic's and
  // stickies' links (none: they open nothing).
  static std::shared_ptr<KWForumThreadListDatasource> create(
      const std::shared_ptr<platform::ui::TableView>& tableView,
      std::shared_ptr<KWForumThreadListLogic> logic,
      std::weak_ptr<KWForumThreadListDatasourceDelegate> delegate,
      std::shared_ptr<KWForumThreadListElementBuilderProtocol> builder = nullptr,
      std::shared_ptr<KWForumNavigation> navigation = nullptr);
  KWForumThreadListDatasource();
  ~KWForumThreadListDatasource() override;

  // Weakly held; adds pull-to-refresh to it. Does not make the datasource
  // the table's data source and delegate.
  void setTableView(const std::shared_ptr<platform::ui::TableView>& tableView);
  void refreshNewLogic(std::shared_ptr<KWForumThreadListLogic> logic);
  void refreshCurrentLogic();
  void fetchFirstPlaceholderBatch();
  // The service's first batch, applied to the list on the way (none without
  // a logic); every subscription fetches anew.
  std::optional<rx::Signal<KWForumThreadList>> fetchFirstBatch();
  void fetchNextBatchIfNeeded();
  void setUpPullToRefresh();
  void buildElements() override;
  void configureTheme() override;
  void showLoading();
  void hideLoading();
  void hideToTop();

  void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
  void scrollViewDidScrollToTop(platform::ui::ScrollView& scrollView) override;

  // --- state (read by the builders and tests) -------------------------------
  const std::weak_ptr<KWForumThreadListDatasourceDelegate>& delegate() const { return delegate_; }
  const std::shared_ptr<KWForumThreadListLogic>& threadListLogic() const { return logic_; }
  const std::optional<KWForumSpecialUser>& specialUser() const { return specialUser_; }
  uint32_t nextBatchState() const { return nextBatchState_; }
  const std::optional<KWForumThreadList>& lastBatch() const { return lastBatch_; }
  bool fetchedFirstBatch() const { return fetchedFirstBatch_; }
  const std::optional<KWForumTopic>& topic() const { return topic_; }
  const std::optional<std::vector<KWForumSticky>>& stickies() const { return stickies_; }
  const std::shared_ptr<KWForumThreadListElementBuilderProtocol>& builder() const { return builder_; }
  const std::shared_ptr<KWForumNavigation>& navigation() const { return navigation_; }
  // The logic's threads; empty without a logic.
  const std::vector<KWForumThread>& threads() const;
  // Whether more batches follow a page (a next start above its own start).
  static bool pageHasMore(const KWForumThreadList& batch);

 private:
  void applyFirstBatch(const KWForumThreadList& batch);
  void applyFirstBatchError();
  void applyNextBatch(const KWForumThreadList& batch);
  void subscribeTopic();
  // The sticky threads, the topic, the first page and the special users from
  // the server (what the cache gave is shown already).
  void askServerForFirstContent();
  void fetchFirstPlaceholderBatch(std::function<void()> then);
  void scrollToTop();
  bool isCurrent(uint64_t generation) const { return generation == generation_; }

  std::weak_ptr<KWForumThreadListDatasourceDelegate> delegate_;
  std::shared_ptr<KWForumThreadListLogic> logic_;
  std::optional<KWForumSpecialUser> specialUser_;
  uint32_t nextBatchState_ = KWForumNextBatchStateEnd;
  std::optional<KWForumThreadList> lastBatch_;
  bool fetchedFirstBatch_ = false;
  std::optional<KWForumTopic> topic_;
  std::optional<std::vector<KWForumSticky>> stickies_;
  std::shared_ptr<KWForumThreadListElementBuilderProtocol> builder_;
  std::shared_ptr<KWForumNavigation> navigation_;
  // Ends the current logic's fetches and signals when another logic comes.
  std::unique_ptr<platform::Lifetime> logicLifetime_;
  uint64_t generation_ = 0;
  rx::Subscription loadMore_;
  std::weak_ptr<platform::ui::TableView> pullToRefreshTable_;
};

}  // namespace tolvan
