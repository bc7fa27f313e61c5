/*
 * Puts the drafts datasource on a screen, with or without a bar of its own. The bar, the table and
 * the datasource are made on first use by const accessors, so their members are mutable. Asking
 * for the datasource also makes the table and starts loading, even before the view exists. The
 * kind and the mode are kept here as well as in the datasource, so that a datasource made later
 * starts with them.
 */
#include "forumv2/screens/ForumV2DraftsViewController.h"

#include "forum/screens/KWForumListScreenParts.h"
#include "forum/screens/KWForumNavigation.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWThemedNavigationBar.h"

namespace tolvan {

using platform::ui::Rect;

std::shared_ptr<ForumV2DraftsViewController> ForumV2DraftsViewController::create(
    KWScreenContext context, std::shared_ptr<ForumV2Opts> opts, bool showNavBar) {
  return KWViewController::make<ForumV2DraftsViewController>(std::move(context), std::move(opts), showNavBar);
}

ForumV2DraftsViewController::ForumV2DraftsViewController(KWScreenContext context,
                                                         std::shared_ptr<ForumV2Opts> opts, bool showNavBar)
    : context_(std::move(context)), opts_(std::move(opts)), showNavBar_(showNavBar) {
  setTitlePhrase("ky_drafts");
}

const std::shared_ptr<KWThemedNavigationBar>& ForumV2DraftsViewController::navBar() const {
  if (!navBar_) navBar_ = KWThemedNavigationBar::create();
  return navBar_;
}

// The datasource and the view both use this one table, whichever asks for it first.
const std::shared_ptr<platform::ui::TableView>& ForumV2DraftsViewController::tableView() const {
  if (!tableView_) tableView_ = kwForumListTable();
  return tableView_;
}

// The game number stays 0 when the hub is gone, the forum port is missing, no callback is set or
// the callback gives no value. It is read once and not updated later.
const std::shared_ptr<ForumV2DraftsDatasource>& ForumV2DraftsViewController::datasource() const {
  if (!datasource_) {
    uint32_t game = 0;
    auto hub = context_.lockHub();
    if (hub && hub->ports().has<KWForumNavigation>()) {
      const auto& services = context_.port<KWForumNavigation>()->services();
      if (services.portalGameID) game = services.portalGameID().value_or(0);
    }
    datasource_ = ForumV2DraftsDatasource::create(tableView(), opts_, context_, game);
    datasource_->setContentType(contentType_);
    datasource_->setMode(mode_);
  }
  return datasource_;
}

void ForumV2DraftsViewController::setContentType(ForumV2DraftVCContentType type) {
  contentType_ = type;
  datasource()->setContentType(type);
}

// mode_ is stored first because datasource() may make the object in this call and reads it then.
// Each call drops the ticks, even for an unchanged mode.
void ForumV2DraftsViewController::setMode(uint32_t mode) {
  mode_ = mode;
  datasource()->setMode(mode);
}

void ForumV2DraftsViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  auto weak = platform::weakSelf(this);
  navBar()->setTitle(title());
  // The bar is owned by this screen and holds this closure, so a strong capture would be a cycle.
  // Out of a navigation controller the button does nothing.
  navBar()->addBackButton([weak] {
    auto self = weak.lock();
    if (self && self->navigationController()) self->navigationController()->popViewController(true);
  });
  view()->addSubview(navBar());
  view()->addSubview(tableView());
  datasource()->setContentType(contentType_);
  datasource()->buildElements();
  datasource()->refresh();
}

void ForumV2DraftsViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  // Tests the member and not navBar(), which would make a bar: a layout before viewDidLoad()
  // leaves everything as it is.
  if (!navBar_) return;
  const double W = view()->bounds().width(), H = view()->bounds().height();
  navBar_->setHidden(!showNavBar_);
  if (showNavBar_) {
    const double barH = KWThemedNavigationBar::requiredHeight();
    navBar_->setFrame(Rect{0, 0, W, barH});
    // The table gets what the bar leaves: with a height of 667 and a bar of barH it ends at 667
    // again.
    tableView()->setFrame(Rect{0, barH, W, H - barH});
  } else {
    tableView()->setFrame(view()->bounds());
  }
}

}  // namespace tolvan
