/*
 * Shows the notification list under the bar and carries out its two actions, reading all and
 * opening one. The datasource loads the rows and reports taps back here as its delegate. Marking
 * as read goes through the comment manager, while pages, reply screens and the red dot go through
 * the inbox services. After a successful mark the loaded notifications are changed in place and
 * the list is not fetched again.
 */
#include "comments/inbox/KWCommentsNotifViewController.h"

#include "comments/KWCommentManager.h"
#include "comments/inbox/KWCommentInboxLinks.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/ViewHud.h"
#include "util/PhraseLookup.h"

namespace tolvan {

KWCommentsNotifViewController::KWCommentsNotifViewController(KWScreenContext context,
                                                             std::optional<uint32_t> gameID)
    : context_(std::move(context)), gameID_(gameID) {
  // Taken once, so the port has to be provided before the screen is made.
  services_ = context_.port<KWCommentInboxServices>();
}

void KWCommentsNotifViewController::viewDidLoad() {
  KWCommentsBaseViewController::viewDidLoad();
  navBar()->setTitle(kwPhraseOf(context_, "ky_comment_notifs"));
  tableView_ = std::make_shared<platform::ui::TableView>();
  tableView_->setTableFooterView(std::make_shared<platform::ui::View>());
  tableView_->setBackgroundColor(platform::ui::Color::clear());
  tableView_->setAccessibilityIdentifier("KWCommentsNotifViewController.table");
  view()->addSubview(tableView_);
  // The screen owns the datasource and hands it a weak reference to itself, which avoids an
  // ownership cycle.
  datasource_ = KWCommentNotifDatasource::create(context_, tableView_, gameID_, platform::weakSelf(this));
  auto weak = platform::weakSelf(this);
  navBar()->addRightBarTitle(kwPhraseOf(context_, "ky_comment_read_all"), [weak] {
    if (auto self = weak.lock()) self->readAll();
  });
}

void KWCommentsNotifViewController::viewWillLayoutSubviews() {
  KWCommentsBaseViewController::viewWillLayoutSubviews();
  // Layout can come before viewDidLoad has made the table.
  if (!tableView_) return;
  const auto b = view()->bounds();
  const double top = navBarHeight();
  tableView_->setFrame({0, top, b.width(), std::max(0.0, b.height() - top)});
}

void KWCommentsNotifViewController::viewDidAppear(bool animated) {
  KWCommentsBaseViewController::viewDidAppear(animated);
  // Runs on each appearance, not just the first; without a game there is no dot to clear.
  if (gameID_) services_->clearGameRedDot(*gameID_);
}

void KWCommentsNotifViewController::readAll() {
  auto hub = context_.lockHub();
  auto manager = hub ? hub->manager<KWCommentManager>() : nullptr;
  if (!manager) return;
  // Shown after the manager check, so an early return leaves no loading sign behind.
  hudShowLoadingInView(*view());
  auto weak = platform::weakSelf(this);
  manager->reqestReadAllCommentNotifWithGameID(gameID_).subscribe(
      lifetime_,
      [weak](const rx::Unit&) {
        auto self = weak.lock();
        if (!self) return;
        self->datasource_->clearAllUnread();
        hudHideInView(*self->view());
      },
      [weak](const platform::Error&) {
        if (auto self = weak.lock())
          hudShowErrorInView(*self->view(), kwPhraseOf(self->context_, "ky_label_error"));
      });
}

void KWCommentsNotifViewController::commentNotifDatasourceDidTapOnCommentNotification(
    KWCommentNotifDatasource&, const std::shared_ptr<KWCommentNotification>& notif) {
  if (!notif) return;
  auto hub = context_.lockHub();
  auto manager = hub ? hub->manager<KWCommentManager>() : nullptr;
  // The mark is sent without waiting for it: the page or reply screen below opens at once.
  if (notif->status == 0 && manager) {
    auto weak = platform::weakSelf(this);
    // A reset may drop the notification while the request is under way; then there is nothing left
    // to update.
    std::weak_ptr<KWCommentNotification> weakNotif = notif;
    manager->requestReadCommentNotif({notif->notifID}, gameID_)
        .subscribe(lifetime_, [weak, weakNotif](const rx::Unit&) {
          auto self = weak.lock();
          auto n = weakNotif.lock();
          if (!self || !n) return;
          // The row shares this object, so a refresh is enough to clear the tint. A failed request
          // leaves status 0, and the next tap sends the mark again.
          n->status = 1;
          self->datasource_->refresh();
        });
  }
  // Pages open only as web addresses.
  auto openPage = [this](const std::optional<std::string>& url) {
    if (url && !url->empty() && kwCommentInboxIsWebLink(*url)) services_->openWebPage(*url);
  };
  // Kinds 4 to 6 open nothing when the address is absent, empty or not a web link. Any other kind,
  // known or not, goes to the reply screen.
  switch (notif->notifType) {
    case 4:
    case 5:
    case 6:
      openPage(notif->originalURL);
      break;
    default:
      services_->openReplyScreen(notif->rootCommentID, notif->objectID, notif->originalURL);
      break;
  }
}

}  // namespace tolvan
