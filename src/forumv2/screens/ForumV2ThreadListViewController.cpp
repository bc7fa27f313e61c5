/*
 * Builds the list screen in two stages: create wires table, datasource and the reload
 * subscription, then viewDidLoad adds the views and refreshes the datasource. The datasource
 * answers through the delegate methods at the end, which pass its wishes on to the loading view,
 * the pill and the navigation. Taps on the two write buttons meet in checkUserStatus, which ends
 * in an alert or an editor. The floating views and the loading view do not exist before
 * viewDidLoad, so whatever may run earlier checks them for null.
 */
#include "forumv2/screens/ForumV2ThreadListViewController.h"

#include "forum/screens/KWForumListScreenParts.h"
#include "forum/screens/KWForumNavigation.h"
#include "forum/screens/KWForumScrollToTopButton.h"
#include "forumv2/ForumProfileWebService.h"
#include "forumv2/ForumV2Manager.h"
#include "forumv2/screens/ForumV2ThreadListLogic.h"
#include "forumv2/screens/KWForumV2Navigation.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWWebLoadingView.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

using platform::ui::Rect;

namespace {

// The corner radius is half of kButtonSize (35 of 70), so the button is a circle only while its
// frame is a square of that size, and clipping cuts the pictures to it. The insets shift the icon
// inside the circle.
std::shared_ptr<platform::ui::Button> roundButton(const char* image, platform::ui::EdgeInsets insets,
                                                  const char* identifier) {
  auto button = std::make_shared<platform::ui::Button>();
  button->setImage(platform::ui::ImageAssets::shared().named(image));
  button->setImageEdgeInsets(insets);
  button->setBackgroundImage(platform::ui::ImageAssets::shared().named("forum_nav_button_shape"));
  button->setClipsToBounds(true);
  button->layer()->setCornerRadius(ForumV2ThreadListViewController::kButtonSize / 2);
  button->setAccessibilityIdentifier(identifier);
  return button;
}

}  // namespace

// The wiring sits here and not in the constructor because the delegate and the subscription need a
// weak pointer to the screen, which exists only once a shared pointer owns it.
std::shared_ptr<ForumV2ThreadListViewController> ForumV2ThreadListViewController::create(
    KWScreenContext context, std::shared_ptr<ForumV2ThreadListLogic> logic, bool showNavBar) {
  auto vc = KWViewController::make<ForumV2ThreadListViewController>(std::move(context), std::move(logic),
                                                                    showNavBar);
  // The list loads from here on, before the view is shown.
  vc->tableView_ = kwForumListTable();
  vc->datasource_ = ForumV2ThreadListDatasource::create(vc->tableView_, vc->logic_, vc->context_,
                                                        vc->context_.port<KWForumNavigation>());
  vc->datasource_->setDelegate(std::static_pointer_cast<ForumV2ThreadListDelegate>(vc));
  // A published thread is the newest of its forum's lists: they load again
  // (reloading, not merging, leaves no second copy for the next pull).
  auto hub = vc->context_.lockHub();
  auto manager = hub ? hub->manager<ForumV2Manager>() : nullptr;
  // Without a hub or manager, or for another kind of list, published_ stays empty and the screen
  // works without the automatic reload. The callback holds the screen weakly because the screen
  // itself owns the subscription; a strong pointer would tie the two together.
  if (manager && std::holds_alternative<ForumV2ThreadListType::List>(vc->logic_->type().value)) {
    std::weak_ptr<ForumV2ThreadListViewController> weak = vc;
    vc->published_ = manager->didUpdatePostedThreads().observe({[weak](const Ok&) {
      if (auto self = weak.lock()) self->datasource_->reload(true);
    }});
  }
  return vc;
}

ForumV2ThreadListViewController::ForumV2ThreadListViewController(
    KWScreenContext context, std::shared_ptr<ForumV2ThreadListLogic> logic, bool showNavBar)
    : context_(std::move(context)), logic_(std::move(logic)), showNavBar_(showNavBar) {}

ForumV2ThreadListViewController::~ForumV2ThreadListViewController() = default;

// May be called before or after viewDidLoad: the flag is kept, and viewDidLoad applies it when it
// makes the button. The poll button is not affected.
void ForumV2ThreadListViewController::setHideCreateThread(bool hide) {
  hideCreateThread_ = hide;
  if (createThreadBtn_) createThreadBtn_->setHidden(hide);
}

void ForumV2ThreadListViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  auto weak = platform::weakSelf(this);
  // The order of adding is the stacking order: the table lies at the bottom, the loading view
  // above it and the buttons on top. The write button comes after the poll button, so it covers
  // the part where their circles overlap.
  view()->addSubview(tableView_);
  loadingView_ = KWWebLoadingView::create();
  view()->addSubview(loadingView_);

  createVoteBtn_ = roundButton("forum_nav_vote_ic", {0, 0, 2, 0}, kCreateVoteButtonID);
  voteTap_ = createVoteBtn_->addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&&...) {
    if (auto self = weak.lock()) self->didTapCreateVote();
  });
  view()->addSubview(createVoteBtn_);
  createThreadBtn_ = roundButton("forum_nav_write_ic", {0, 0, 3, 2}, kCreateThreadButtonID);
  createTap_ = createThreadBtn_->addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&&...) {
    if (auto self = weak.lock()) self->didTapCreate();
  });
  createThreadBtn_->setHidden(hideCreateThread_);
  view()->addSubview(createThreadBtn_);

  scrollToTop_ = KWForumScrollToTopButton::create(kScrollToTopButtonID);
  topTap_ = scrollToTop_->addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&&...) {
    if (auto self = weak.lock()) self->didTapScrollToTop();
  });
  view()->addSubview(scrollToTop_);
  // Gives the new views their frames at once. It must follow the creation of the pill and the
  // loading view, since the layout uses both without a null check.
  viewDidLayoutSubviews();
  datasource_->refresh();
}

void ForumV2ThreadListViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  // The write button stands in for all the floating views here: a layout pass before viewDidLoad
  // finds it null and leaves.
  if (!createThreadBtn_) return;
  const Rect b = view()->bounds();
  tableView_->setFrame(b);
  // The poll button is placed from this frame, so it follows the write button. With the write
  // button's top at 600, the poll button runs from 600 + 13 - 70 = 543 to 613.
  const Rect create = kwForumFloatingButtonFrame(b, kButtonSize, 3, 18);
  createThreadBtn_->setFrame(create);
  // The poll button's bottom 13 points below the write button's top: the circles overlap.
  createVoteBtn_->setFrame(Rect{create.minX(), create.minY() + 13 - kButtonSize, kButtonSize, kButtonSize});
  scrollToTop_->layoutInBounds(b);
  loadingView_->setFrame(kwForumLoadingFrame(b));
}

void ForumV2ThreadListViewController::didTapCreate() {
  checkUserStatus(false);
}
void ForumV2ThreadListViewController::didTapCreateVote() {
  checkUserStatus(true);
}

// Both write buttons share one flag, so a tap on either is ignored while the other's status
// request runs. The request outcome decides what follows: a refusal or an error shows an alert,
// anything else opens the editor for the forum id taken at the tap.
void ForumV2ThreadListViewController::checkUserStatus(bool vote) {
  if (checkingStatus_) return;
  auto hub = context_.lockHub();
  auto manager = hub ? hub->manager<ForumV2Manager>() : nullptr;
  if (!manager) return;
  // Raised only after the manager was found, or an early return would block the buttons for good,
  // and before start, so that an answer arriving during start is not overwritten.
  checkingStatus_ = true;
  auto weak = platform::weakSelf(this);
  const uint64_t forumID = logic_->forumID();
  status_ = manager->requestUserStatus(forumID).start(
      {.value =
           [weak, vote, forumID](const ForumV2UserStatus& status) {
             auto self = weak.lock();
             if (!self) return;
             // Both callbacks lower the flag before anything else, so the early returns below,
             // like a failed request, leave the buttons usable for another try.
             self->checkingStatus_ = false;
             // Poll permission is looked at first, so a banned user without it who taps the poll
             // button sees the permission alert, not the ban. A tap on the write button skips this
             // check and is stopped only by a ban.
             if (vote && !status.canCreateVote)
               return self->showAlert(kwPhraseOf(self->context_, "ky_forumv2_user_no_permission"));
             if (status.isBanned) return self->showAlert(kwPhraseOf(self->context_, "ky_forumv2_user_ban"));
             if (auto nav = self->context_.port<KWForumV2Navigation>())
               kw_subscribeEmpty(vote ? nav->navigateToForumV2ThreadCreateVoteWithForumID(forumID)
                                      : nav->navigateToForumV2ThreadCreateWithForumID(forumID));
           },
       .failed =
           [weak](const platform::Error& e) {
             auto self = weak.lock();
             if (!self) return;
             self->checkingStatus_ = false;
             self->showAlert(errorUIMessage(e));
           }});
}

// The alert goes on the front-most presented controller, not on this screen. The provider in the
// services may be unset and may return null; in either case, or without navigation, the message is
// dropped silently.
void ForumV2ThreadListViewController::showAlert(const std::string& message) {
  auto nav = context_.port<KWForumNavigation>();
  auto* front = nav && nav->services().frontMostPresentedViewController
                    ? nav->services().frontMostPresentedViewController()
                    : nullptr;
  if (front) front->presentViewController(KWAlertViewController::alertWithErrorMessage(message), true);
}

void ForumV2ThreadListViewController::didTapScrollToTop() {
  datasource_->scrollTableToTop(true);
  // Hides the pill at the tap instead of waiting for the datasource to report the new scroll
  // position.
  if (scrollToTop_) scrollToTop_->setHidden(true);
}

// Takes the ids from the thread passed in, not from a screen's logic, so it needs only the
// context. Without the navigation port the tap does nothing.
void forumV2OpenThread(const KWScreenContext& context, const ForumV2Thread& thread) {
  if (auto nav = context.port<KWForumV2Navigation>())
    kw_subscribeEmpty(
        nav->navigateToForumV2ThreadWithThreadID(ForumV2ThreadID(thread.forumID, thread.threadID)));
}

void forumV2ShowLoading(KWWebLoadingView* view, ForumV2Loading loading) {
  // The datasource starts loading before viewDidLoad has made the loading view, so null is
  // accepted.
  if (!view) return;
  if (loading == ForumV2Loading::show)
    view->startLoading();
  else
    view->stopLoading();
}

void ForumV2ThreadListViewController::didSelectThread(ForumV2ThreadListDatasource&,
                                                      const ForumV2Thread& thread) {
  forumV2OpenThread(context_, thread);
}

void ForumV2ThreadListViewController::setLoading(ForumV2ThreadListDatasource&, ForumV2Loading loading) {
  forumV2ShowLoading(loadingView_.get(), loading);
}

void ForumV2ThreadListViewController::setScrollToTopVisible(ForumV2ThreadListDatasource&, bool visible) {
  // The datasource speaks of visible and the view of hidden, hence the negation.
  if (scrollToTop_) scrollToTop_->setHidden(!visible);
}

}  // namespace tolvan
