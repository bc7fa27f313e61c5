/*
 * Fills the contacts tab from the hub's managers and keeps it current by rebuilding the whole list
 * instead of patching rows. start() merges the change signals into one subscription that ends in
 * refresh(), which viewDidLoad and viewWillAppear call too. refresh() either shows the empty view
 * or passes on to the base class, whose rebuild reaches buildElements through the block installed
 * in viewDidLoad. Row taps and search hits come back here and leave through the navigation
 * controller or the KWContactsNavigation port. Several of these steps are virtual, so a change
 * here also reaches the contact picker.
 */
#include "contacts/screens/KWContactsViewController.h"

#include "contacts/KWBuddyManager.h"
#include "contacts/KWDiscussionManager.h"
#include "contacts/KWTagManager.h"
#include "contacts/screens/KWChatsEmptyView.h"
#include "contacts/screens/KWContactElement.h"
#include "contacts/screens/KWContactSectionElement.h"
#include "contacts/screens/KWContactsGroupsViewController.h"
#include "contacts/screens/KWContactsNavigation.h"
#include "contacts/screens/KWContactsSearchAllDatasource.h"
#include "contacts/screens/KWTagElement.h"
#include "contacts/screens/KWTagsViewController.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"
#include "ports/KWChatCreation.h"
#include "ports/KWChats.h"
#include "ports/KWClanList.h"
#include "store/KWClanVM.h"
#include "store/KWDiscussionVM.h"
#include "store/KWTagVM.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "store/MoxChat.h"
#include "store/MoxCoreDataStack.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWBarButtonItem.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

using platform::ui::ImageRenderingMode;

namespace {

// The sources carry different payloads, but merge() needs one element type. The value can be
// dropped because refresh() reads the current state from the managers again.
template <class T>
rx::Signal<rx::Unit> asUnit(const rx::Signal<T>& signal) {
  return signal.map([](const T&) { return rx::Unit(); });
}
}  // namespace

KWContactsViewController::KWContactsViewController(KWScreenContext context)
    : KWContactsBaseViewController(std::move(context)) {
  // The parameter has been moved into the base and hides the accessor of the same name, so the
  // context must be read through this->.
  const std::string title = kwPhraseOf(this->context(), "ky_title_contacts");
  setTitle(title);
  auto& assets = platform::ui::ImageAssets::shared();
  auto& item = tabBarItem();
  item.setTitle(title);
  // AlwaysOriginal keeps the asset's own colours; otherwise the tab bar would tint it. A missing
  // asset leaves the item's image as it is.
  if (auto image = assets.named("tabIcon_contacts"))
    item.setImage(image->withRenderingMode(ImageRenderingMode::AlwaysOriginal));
  if (auto image = assets.named("tabIcon_contacts_press"))
    item.setSelectedImage(image->withRenderingMode(ImageRenderingMode::AlwaysOriginal));
}

void KWContactsViewController::start() {
  auto h = this->hub();
  // Without a hub nothing is subscribed, and the list is then refreshed only by the view
  // callbacks.
  if (!h) return;
  // Every change of what the list shows rebuilds it.
  std::vector<rx::Signal<rx::Unit>> changes;
  // Each source is optional: a missing storage, manager or port adds no signal and the rest still
  // work.
  if (h->moxStorage()) changes.push_back(asUnit(h->moxStorage()->observer().notifDiscussion()));
  if (const auto& d = h->manager<KWDiscussionManager>()) {
    changes.push_back(asUnit(d->didUpdateDiscussionMembership()));
    changes.push_back(asUnit(d->didDeleteDiscussion()));
  }
  if (h->moxStorage()) changes.push_back(asUnit(h->moxStorage()->observer().notifTag()));
  if (const auto& t = h->manager<KWTagManager>()) changes.push_back(asUnit(t->didDeleteTag()));
  if (const auto& b = h->manager<KWBuddyManager>()) changes.push_back(b->didUpdateBuddyList());
  if (h->moxStorage()) changes.push_back(asUnit(h->moxStorage()->observer().notifUser()));
  if (const auto& c = h->ports().find<KWChats>()) changes.push_back(asUnit(c->didUpdateChatFlag()));
  if (const auto& c = h->ports().find<KWClanList>()) changes.push_back(c->didUpdateClanList());
  // One subscription serves all sources and is tied to lifetime_. The callback locks a weak self,
  // so a pending change neither keeps the screen alive nor reaches one that is gone.
  rx::Signal<rx::Unit>::merge(changes).subscribe(lifetime_,
                                                 [weak = platform::weakSelf(this)](const rx::Unit&) {
                                                   auto me = weak.lock();
                                                   if (!me) return;
                                                   me->refresh();
                                                 });
}

KWContactsViewController::~KWContactsViewController() = default;

void KWContactsViewController::viewDidLoad() {
  KWContactsBaseViewController::viewDidLoad();
  emptyView_ = KWChatsEmptyView::create(view()->bounds());
  emptyView_->emptyTextlbl().setText(kwPhraseOf(context(), "ky_label_no_contact_yet"));
  emptyView_->setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth |
                                  platform::ui::AutoresizingFlexibleHeight);
  // Hidden until refresh() has counted the contacts, which it does at the end of this method.
  emptyView_->setHidden(true);
  view()->addSubview(emptyView_);
  auto weak = platform::weakSelf(this);
  auto add = platform::ui::ImageAssets::shared().named("ele_nav_ic_add");
  // The template rendering lets the button's tint colour the icon; without the asset the button is
  // made with a null image.
  auto button = KWBarButtonItem::barButtonItem(
      add ? add->withRenderingMode(ImageRenderingMode::AlwaysTemplate) : nullptr, nullptr, std::nullopt, weak,
      [weak](platform::ui::Control&) {
        if (auto self = weak.lock()) self->didTapAddBuddy();
      },
      2);
  if (button->customView()) button->customView()->setAccessibilityIdentifier(kAddButtonID);
  navigationItem().setRightBarButtonItem(button);
  // Must be installed before the refresh() below, since that call is what first fills the list.
  // The block holds the screen weakly so that it does not keep its own screen alive.
  instantiateBuildBlock([weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->buildElements(root);
  });
  refresh();
}

void KWContactsViewController::viewWillAppear(bool animated) {
  KWContactsBaseViewController::viewWillAppear(animated);
  // Catches up with whatever changed while no rebuild was possible, for instance when there was no
  // hub to subscribe to in start().
  refresh();
}

void KWContactsViewController::refresh() {
  // Signals can arrive from start() on, before the view exists. Such a change may be dropped
  // because viewDidLoad refreshes anyway.
  if (!isViewLoaded() || !datasource()) return;
  auto h = hub();
  const auto& users = h ? h->manager<KWUserManager>() : nullptr;
  // Tags do not count here: 0 buddies and 2 discussions give 2 and show the list, while 0 and 0
  // show the empty view even if tags exist. A missing hub or user manager also counts as 0.
  const int64_t count = users ? users->currentUserBuddyCount() + users->currentUserDiscussionCount() : 0;
  if (count == 0) {
    tableView()->setHidden(true);
    if (emptyView_) emptyView_->setHidden(false);
    // Leaves before the base refresh, so the hidden table keeps its old rows and buildElements
    // does not run. isFirstRefresh_ therefore stays true until there is something to list, and the
    // first real build still opens the all-buddies category.
    return;
  }
  tableView()->setHidden(false);
  if (emptyView_) emptyView_->setHidden(true);
  KWContactsBaseViewController::refresh();
}

void KWContactsViewController::buildElements(RZRootElement& root) {
  auto self = platform::sharedSelf(this);
  auto& assets = platform::ui::ImageAssets::shared();
  auto groups = KWContactSectionElement::create(kwPhraseOf(context(), "ky_title_groups"),
                                                assets.named("chat_nav_ic_group01"));
  groups->setHasNextPage(true);
  // The method is virtual, so a call through this member pointer reaches a subclass's override.
  groups->addTarget(self, &KWContactsViewController::didTapGroupsRow);
  auto tags =
      KWContactSectionElement::create(kwPhraseOf(context(), "ky_tags"), assets.named("chat_nav_ic_tag"));
  tags->setHasNextPage(true);
  tags->addTarget(self, &KWContactsViewController::didTapTagsRow);
  RZElement::Elements rows{groups, tags};

  auto h = hub();
  auto all = std::make_shared<KWAllUserTagElement>();
  // Without a hub or buddy manager the category is still added, just with no children.
  const auto buddies = h && h->manager<KWBuddyManager>() ? h->manager<KWBuddyManager>()->buddies()
                                                         : std::vector<std::shared_ptr<KWUserVM>>{};
  populateTagElement(*all, KWUserManager::sortUsersByOnlineAndName(buddies));
  // Only the first build opens the category. Doing it on each build would reopen a category the
  // user had closed whenever any contact changed.
  if (isFirstRefresh_) {
    all->setIsChildrenActive(true);
    isFirstRefresh_ = false;
  }
  rows.push_back(all);
  if (h && h->manager<KWTagManager>()) {
    for (const auto& tag : h->manager<KWTagManager>()->currentUserTagOwnedArr()) {
      // Tags without users get no category. With three owned tags of 4, 0 and 1 users, the top
      // level has five rows: groups, tags, all buddies and two tag categories.
      if (!tag || tag->taggedUserCount() == 0) continue;
      auto row = KWTagElement::create(tag);
      populateTagElement(*row, KWUserManager::sortUsersByOnlineAndName(tag->taggedUserVMArr()));
      rows.push_back(row);
    }
  }
  // Everything goes into a single section, so index path (0, 0), the target of didDoubleTap, is
  // the groups row.
  root.setSections({RZSectionElement::create(rows)});
}

// Called once for the all-buddies category and once for each listed tag, so a buddy with two tags
// gets three separate row elements. The caller sorts; this method keeps the order it is given and
// skips null users.
void KWContactsViewController::populateTagElement(RZElement& category,
                                                  const std::vector<std::shared_ptr<KWUserVM>>& users) {
  auto self = platform::sharedSelf(this);
  RZElement::Elements children;
  for (const auto& user : users) {
    if (!user) continue;
    auto row = KWContactElement::create(user);
    row->setAvatarShouldIndicateStatus(false);
    row->addTarget(self, &KWContactsViewController::didTapContactRow);
    children.push_back(row);
  }
  // Replaces the children as a whole, so an empty user list leaves an empty category.
  category.setChildren(std::move(children));
}

std::shared_ptr<KWContactsSearchBaseDatasource> KWContactsViewController::createDatasourceWithTableView(
    const std::shared_ptr<platform::ui::TableView>& table) {
  auto search = KWContactsSearchBaseDatasource::create<KWContactsSearchAllDatasource>(table, context());
  // Makes this screen the receiver of search hits, which arrive in didTapRow.
  search->setDelegate(platform::sharedSelf(this));
  return search;
}

void KWContactsViewController::didTapGroupsRow(RZElement&) {
  if (auto* nav = navigationController())
    nav->pushViewController(KWViewController::make<KWContactsGroupsViewController>(context()), true);
}

void KWContactsViewController::didTapTagsRow(RZElement&) {
  if (auto* nav = navigationController())
    nav->pushViewController(KWViewController::make<KWTagsViewController>(context()), true);
}

void KWContactsViewController::didTapContactRow(RZElement& element) {
  // The target receives the general element type, so the cast picks out contact rows; another
  // element or a row without a user does nothing.
  if (auto* row = dynamic_cast<KWContactElement*>(&element); row && row->user())
    openUserProfile(row->user()->userId);
}

void KWContactsViewController::didTapAddBuddy() {
  kw_subscribeEmpty(context().port<KWContactsNavigation>()->navigateToFindBuddy());
}

// The search object holds one of several kinds of result. Users open their profile, discussions
// and clans their chat; any other kind, or a null pointer, falls through without effect.
void KWContactsViewController::didTapRow(const KWContactSearchObject& object) {
  if (const auto* user = std::get_if<std::shared_ptr<KWUserVM>>(&object); user && *user) {
    openUserProfile((*user)->userId);
  } else if (const auto* d = std::get_if<std::shared_ptr<KWDiscussionVM>>(&object); d && *d) {
    openDiscussionChat((*d)->discussionID());
  } else if (const auto* c = std::get_if<std::shared_ptr<KWClanVM>>(&object); c && *c) {
    openClanChat((*c)->clanID());
  }
}

void KWContactsViewController::didDoubleTap() {
  // Scrolling to row (0, 0) needs that row to exist. The view check comes first so that a double
  // tap on a tab not yet shown does not touch the table.
  if (!isViewLoaded() || tableView()->visibleCells().empty()) return;
  tableView()->scrollToRow(platform::ui::IndexPath::forRow(0, 0), platform::ui::TableViewScrollPosition::Top,
                           true);
}

void KWContactsViewController::openUserProfile(uint64_t userID) {
  kw_subscribeEmpty(context().port<KWContactsNavigation>()->navigateToUserProfile(userID));
}

void KWContactsViewController::openDiscussionChat(uint64_t discussionID) {
  auto h = hub();
  auto opener = h ? h->ports().find<KWChatCreation>() : nullptr;
  if (!opener) return;
  // Taken before the request and captured by value, so the callback can navigate without holding
  // the screen. The handle kept in opening_ is replaced when another discussion is opened.
  auto navigation = context().port<KWContactsNavigation>();
  // A chat that cannot be made opens nothing.
  opening_ = opener->getOrCreateChatWithChatID(KWChatObjectID(discussionID, MoxChat::kTypeDiscussion))
                 .subscribe([navigation](const std::shared_ptr<KWChatVM>& chat) {
                   if (chat) kw_subscribeEmpty(navigation->navigateToChat({.chat = chat}));
                 });
}

// The chat route finds the clan's own chat with the clan chats.
void KWContactsViewController::openClanChat(uint32_t clanID) {
  // The clan's ID serves as the chat ID, with the type telling it apart: clan 42 becomes chat 42
  // of kTypeClan. Unlike a discussion, no chat has to be fetched or created first.
  kw_subscribeEmpty(context().port<KWContactsNavigation>()->navigateToChat(
      {.chatID = clanID, .chatType = MoxChat::kTypeClan}));
}

}  // namespace tolvan
