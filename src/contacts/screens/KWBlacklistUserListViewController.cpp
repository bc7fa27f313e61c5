#include "contacts/screens/KWBlacklistUserListViewController.h"

#include "contacts/screens/KWBlacklistUserListElement.h"
#include "contacts/screens/KWContactsScreenServices.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "platform/ui/WeakSelf.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "store/MoxCoreDataStack.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

KWContactsSearchContent KWBlacklistUserListSearchDatasource::fetchDatasourceContent() {
  auto h = hub();
  return {h && h->manager<KWUserManager>() ? h->manager<KWUserManager>()->blackListUserVMArr()
                                           : std::vector<std::shared_ptr<KWUserVM>>{},
          {}};
}

KWBlacklistUserListViewController::KWBlacklistUserListViewController(std::weak_ptr<KWClientStream> hub)
    : KWContactsBaseViewController(std::move(hub)) {}

void KWBlacklistUserListViewController::start() {
  auto h = this->hub();
  if (h && h->moxStorage())
    h->moxStorage()->observer().notifUser().subscribe(
        lifetime_, [weak = platform::weakSelf(this)](const KWIDChangeSet& changes) {
          auto me = weak.lock();
          if (!me) return;
          if (kwUpdateUsersIn(changes, me->blacklistedUserMap_)) me->refresh();
        });
}

void KWBlacklistUserListViewController::viewDidLoad() {
  KWContactsBaseViewController::viewDidLoad();
  setTitlePhrase("ky_title_blacklist");
  if (auto h = hub(); h && h->manager<KWUserManager>())
    h->manager<KWUserManager>()->didUpdateBlacklistUsers().subscribe(
        lifetime_, [weak = platform::weakSelf(this)](const rx::Unit&) {
          auto me = weak.lock();
          if (!me) return;
          me->fetchAndRefresh();
        });
  fetchData();
  auto weak = platform::ui::weakSelf(this);
  instantiateBuildBlock([weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->buildBlacklistElements(root);
  });
}

void KWBlacklistUserListViewController::fetchData() {
  auto h = hub();
  blacklistedUserArr_ = h && h->manager<KWUserManager>() ? h->manager<KWUserManager>()->blackListUserVMArr()
                                                         : std::vector<std::shared_ptr<KWUserVM>>{};
  std::erase(blacklistedUserArr_, nullptr);
  blacklistedUserMap_.clear();
  for (const auto& u : blacklistedUserArr_) blacklistedUserMap_[u->userId] = u;
}

void KWBlacklistUserListViewController::fetchAndRefresh() {
  fetchData();
  refresh();
}

void KWBlacklistUserListViewController::buildBlacklistElements(RZRootElement& root) {
  if (blacklistedUserArr_.empty()) {
    root.setSections({});
    return;
  }
  auto self = std::static_pointer_cast<KWBlacklistUserListViewController>(shared());
  RZElement::Elements rows;
  for (const auto& user : blacklistedUserArr_) {
    auto row = KWBlacklistUserListElement::create(user);
    row->addTarget(self, &KWBlacklistUserListViewController::didTapElement);
    rows.push_back(row);
  }
  root.setSections({RZSectionElement::create(rows)});
}

void KWBlacklistUserListViewController::didTapElement(RZElement& element) {
  if (auto* row = dynamic_cast<KWBlacklistUserListElement*>(&element); row && row->user())
    openProfile(row->user()->userId);
}

void KWBlacklistUserListViewController::didTapRow(const KWContactSearchObject& object) {
  if (const auto* user = std::get_if<std::shared_ptr<KWUserVM>>(&object); user && *user)
    openProfile((*user)->userId);
}

void KWBlacklistUserListViewController::openProfile(uint64_t userID) {
  if (const auto open = kwHubPort<KWContactsScreenServices>(hub())->navigateToUserProfile)
    kw_subscribeEmpty(open(userID));
}

std::shared_ptr<KWContactsSearchBaseDatasource>
KWBlacklistUserListViewController::createDatasourceWithTableView(
    const std::shared_ptr<platform::ui::TableView>& table) {
  auto search = KWContactsSearchBaseDatasource::create<KWBlacklistUserListSearchDatasource>(table, weakHub());
  search->setDelegate(std::dynamic_pointer_cast<KWContactsSearchBaseDatasourceProtocol>(shared()));
  return search;
}

}  // namespace tolvan
