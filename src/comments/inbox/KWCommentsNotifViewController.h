#pragma once
// The signed-in user's comment notifications of one game: the paged list
// (unread ones tinted), "Read all" in the bar, and each row's tap: an
// unread notification is marked read (the tint goes once the service has
// taken it), then kinds 4 and 5 open their page, kind 6 its page when it
// has one (web addresses only), every other kind the reply screen of its
// comment. Appearing clears the game's comment red dot.

#include <cstdint>
#include <memory>
#include <optional>

#include "comments/compose/KWCommentsBaseViewController.h"
#include "comments/inbox/KWCommentInboxServices.h"
#include "comments/inbox/KWCommentNotifDatasource.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"

namespace platform::ui {
class TableView;
}

namespace tolvan {

class KWCommentsNotifViewController : public KWCommentsBaseViewController,
                                      public KWCommentNotifDatasourceDelegate {
 public:
  KWCommentsNotifViewController(KWScreenContext context, std::optional<uint32_t> gameID);
  std::string className() const override { return "KWCommentsNotifViewController"; }

  const std::optional<uint32_t>& gameID() const { return gameID_; }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<KWCommentNotifDatasource>& datasource() const { return datasource_; }
  void readAll();

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillLayoutSubviews() override;
  void commentNotifDatasourceDidTapOnCommentNotification(
      KWCommentNotifDatasource&, const std::shared_ptr<KWCommentNotification>& notif) override;

 private:
  KWScreenContext context_;
  std::shared_ptr<KWCommentInboxServices> services_;
  std::optional<uint32_t> gameID_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<KWCommentNotifDatasource> datasource_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
