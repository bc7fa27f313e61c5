#pragma once
// The paged list of a game's comment notifications: pages of 10 from the
// comment manager, loaded on scroll (220 points before the end) and reset by
// pull-to-refresh and by a theme change. One page request at a time; a
// reset ends the request under way, so an answer for the old offset never
// lands in the new list. A notification that comes again (same id) takes
// its old place. An empty page or a failure ends the paging until the next
// reset.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "comments/KWCommentNotification.h"
#include "comments/inbox/KWCommentNotifElement.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWCommentNotifDatasource;

class KWCommentNotifDatasourceDelegate {
 public:
  virtual ~KWCommentNotifDatasourceDelegate() = default;
  virtual void commentNotifDatasourceDidTapOnCommentNotification(
      KWCommentNotifDatasource&, const std::shared_ptr<KWCommentNotification>&) {}
};

class KWCommentNotifDatasource : public RZElementsDatasource,
                                 public KWCommentNotifElementDelegate,
                                 public KWThemeable {
 public:
  static constexpr double kLoadAhead = 220;

  static std::shared_ptr<KWCommentNotifDatasource> create(
      KWScreenContext context, const std::shared_ptr<platform::ui::TableView>& tableView,
      std::optional<uint32_t> gameID, std::weak_ptr<KWCommentNotifDatasourceDelegate> delegate);
  KWCommentNotifDatasource(KWScreenContext context, std::optional<uint32_t> gameID,
                           std::weak_ptr<KWCommentNotifDatasourceDelegate> delegate);

  void fetchMoreNotifications();
  void reset();
  void clearAllUnread();
  void buildElements() override;

  const std::vector<std::shared_ptr<KWCommentNotification>>& notificationSet() const {
    return notifications_;
  }
  uint64_t notificationFetchCount() const { return fetchCount_; }
  bool stopFetching() const { return stopFetching_; }
  bool isFetching() const { return isFetching_; }

  void commentNotifElementDidSelect(KWCommentNotifElement& element) override;
  void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
  void configureTheme() override;

 private:
  void setUpTable(const std::shared_ptr<platform::ui::TableView>& tableView);
  void received(const std::vector<KWCommentNotification>& page);
  void finished();

  KWScreenContext context_;
  std::optional<uint32_t> gameID_;
  std::weak_ptr<KWCommentNotifDatasourceDelegate> delegate_;
  std::vector<std::shared_ptr<KWCommentNotification>> notifications_;
  uint64_t fetchCount_ = 0;
  bool stopFetching_ = false;
  bool isFetching_ = false;
  bool themed_ = false;
  // The page request under way; a reset ends it.
  std::unique_ptr<platform::Lifetime> pageRequest_;
};

}  // namespace tolvan
