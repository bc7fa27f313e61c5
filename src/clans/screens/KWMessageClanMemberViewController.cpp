/*
 * Reads the clan's owner and members out of the user store when the view loads, and builds the
 * table's sections from the view models it keeps. `fetchClanMembers` fills the owner, the sorted
 * member array and the id map together; the build block reads the first two, and the store
 * subscription made in `start` uses the map to decide on a redraw. Taps on rows and on search
 * results both end in `navToUserProfileView`. The search datasource asks the store itself from the
 * clan's ids, so it does not depend on the lists kept by the screen.
 */
#include "clans/screens/KWMessageClanMemberViewController.h"

#include "contacts/screens/KWContactElement.h"
#include "contacts/screens/KWMemberListSections.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "ports/KWProfileScreens.h"
#include "store/KWClanVM.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "store/MoxCoreDataStack.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

namespace {

// The owner's id first (when there is one), then the members'.
std::vector<uint64_t> everyoneOf(const KWClanVM& clan) {
  auto ids = clan.memberIDArr();
  if (clan.owner()) ids.insert(ids.begin(), clan.owner()->memberID());
  return ids;
}

}  // namespace

KWContactsSearchContent KWMessageClanMemberSearchDatasource::fetchDatasourceContent() {
  auto h = hub();
  // `clan_` is null until `setClan` runs, and the hub or its user manager may be absent; each of
  // these gives an empty search instead of a null dereference.
  if (!clan_ || !h || !h->manager<KWUserManager>()) return {};
  const auto ids = everyoneOf(*clan_);
  if (ids.empty()) return {};
  return {h->manager<KWUserManager>()->userVMsForUserIDs(ids), {}};
}

KWMessageClanMemberViewController::KWMessageClanMemberViewController(KWScreenContext context,
                                                                     std::shared_ptr<KWClanVM> clan)
    : KWContactsBaseViewController(std::move(context)), clan_(std::move(clan)) {
  setTitlePhrase("ky_label_group_members");
}

void KWMessageClanMemberViewController::start() {
  auto h = this->hub();
  // Without a hub or its storage there is no change stream to follow, so the subscription is
  // skipped.
  if (!h || !h->moxStorage()) return;
  // Shown members' new names and pictures: one redraw per report.
  h->moxStorage()->observer().notifUser().subscribe(
      lifetime_, [weak = platform::weakSelf(this)](const KWIDChangeSet& changes) {
        // The handler holds the screen weakly, so the subscription does not keep it alive; a
        // report that comes after its end does nothing.
        auto me = weak.lock();
        if (!me) return;
        if (kwUpdateUsersIn(changes, me->userMap_)) me->refresh();
      });
}

std::shared_ptr<KWMessageClanMemberViewController> KWMessageClanMemberViewController::initWithClan(
    KWScreenContext context, std::shared_ptr<KWClanVM> clan) {
  return KWViewController::make<KWMessageClanMemberViewController>(context, std::move(clan));
}

// Clears all three results before any early return, so a repeated call never mixes old and new
// users, and a missing clan or user manager leaves them empty.
void KWMessageClanMemberViewController::fetchClanMembers() {
  userMap_.clear();
  owner_.reset();
  groupMemberUserArr_.clear();
  auto h = hub();
  auto users = h ? h->manager<KWUserManager>() : nullptr;
  if (!clan_ || !users) return;
  if (clan_->owner()) {
    owner_ = users->userVMForUserID(clan_->owner()->memberID());
    if (owner_) userMap_[owner_->userId] = owner_;
  }
  const auto members = clan_->memberIDArr();
  groupMemberUserArr_ = members.empty() ? std::vector<std::shared_ptr<KWUserVM>>{}
                                        : KWUserManager::sortUsersByName(users->userVMsForUserIDs(members));
  // The loop below dereferences each entry, so nulls have to go first.
  std::erase(groupMemberUserArr_, nullptr);
  // The map holds one entry per id: an owner who is also among the member ids is named once in the
  // request below.
  for (const auto& u : groupMemberUserArr_) userMap_[u->userId] = u;
  if (userMap_.empty()) return;
  // Fresh names and pictures come back through the store.
  std::vector<uint64_t> ids;
  for (const auto& [id, user] : userMap_) ids.push_back(id);
  // The answer and any error are ignored here, because new values reach the screen through the
  // subscription made in `start`. The request is tied to the user manager's session lifetime
  // rather than the screen's.
  users->updateInfoForUserIDs(KWUserManager::InfoKind::Basic, ids)
      .subscribe(
          users->sessionLifetime(), [](const rx::Unit&) {}, [](const platform::Error&) {});
}

void KWMessageClanMemberViewController::viewDidLoad() {
  KWContactsBaseViewController::viewDidLoad();
  // The lists are filled before the build block is handed over, so the block finds them ready
  // whenever it first runs.
  fetchClanMembers();
  auto weak = platform::weakSelf(this);
  instantiateBuildBlock([weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->buildMemberElements(root);
  });
}

void KWMessageClanMemberViewController::configureTheme() {
  KWContactsBaseViewController::configureTheme();
  refresh();
}

void KWMessageClanMemberViewController::buildMemberElements(RZRootElement& root) {
  if (!clan_) {
    root.setSections({});
    return;
  }
  auto self = platform::sharedSelf(this);
  const double width = view()->bounds().width();
  std::vector<std::shared_ptr<RZSectionElement>> sections;
  // The founder section appears only when the store gave a view model for the owner.
  if (owner_) {
    auto row = KWContactElement::create(owner_);
    row->setBorderStyle(RZElementBorderStyleNone);
    row->addTarget(self, &KWMessageClanMemberViewController::didTapElement);
    sections.push_back(kwMemberListFounderSection(*this, width, {row}));
  }
  RZElement::Elements rows;
  for (const auto& user : groupMemberUserArr_) {
    auto row = KWContactElement::create(user);
    row->addTarget(self, &KWMessageClanMemberViewController::didTapElement);
    rows.push_back(row);
  }
  // Added even when `rows` is empty, so a clan with no known members still gets this section.
  sections.push_back(kwMemberListMembersSection(*this, width, std::move(rows)));
  root.setSections(std::move(sections));
}

void KWMessageClanMemberViewController::didTapElement(RZElement& element) {
  // The row may have no index path in the table; then there is nothing to deselect, and the
  // profile below still opens.
  if (auto path = element.indexPathForTableView(*tableView())) tableView()->deselectRow(*path, true);
  if (auto* row = dynamic_cast<KWContactElement*>(&element)) navToUserProfileView(row->user());
}

void KWMessageClanMemberViewController::didTapRow(const KWContactSearchObject& object) {
  // A search object is a variant; anything in it other than a user is ignored.
  if (const auto* user = std::get_if<std::shared_ptr<KWUserVM>>(&object)) navToUserProfileView(*user);
}

void KWMessageClanMemberViewController::navToUserProfileView(const std::shared_ptr<KWUserVM>& user) {
  auto* nav = navigationController();
  auto h = hub();
  auto screens = h ? h->ports().find<KWProfileScreens>() : nullptr;
  // `screens && nav` is the condition of the `?:`, so a missing hub, port or navigation controller
  // gives a null profile, and the tap then does nothing.
  if (auto profile = screens && nav ? screens->makeProfileOf(user, nullptr) : nullptr)
    nav->pushViewController(profile, true);
}

std::shared_ptr<KWContactsSearchBaseDatasource>
KWMessageClanMemberViewController::createDatasourceWithTableView(
    const std::shared_ptr<platform::ui::TableView>& table) {
  auto search = KWContactsSearchBaseDatasource::create<KWMessageClanMemberSearchDatasource>(table, context());
  search->setDelegate(platform::sharedSelf(this));
  // The datasource's inherited constructors take no clan, so it is set here, before the search is
  // handed out; until then its content is empty.
  search->setClan(clan_);
  return search;
}

}  // namespace tolvan
