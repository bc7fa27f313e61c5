#pragma once
// The blacklist: the users whose one-to-one chat the user blocked and who
// are not buddies, searched, each opening the profile. The list is read again
// at every change the user manager announces for it (users, chats, chat
// deletions, blocks); a listed user's store update redraws the row in place.

#include <memory>
#include <string>
#include <vector>

#include "contacts/screens/KWContactChanges.h"
#include "contacts/screens/KWContactsBaseViewController.h"
#include "contacts/screens/KWContactsBuddySearchDatabase.h"
#include "hub/KWScreenContext.h"

namespace tolvan {

class KWUserVM;
class RZElement;
class RZRootElement;

class KWBlacklistUserListSearchDatasource : public KWContactsBuddySearchDatabase {
 public:
  using KWContactsBuddySearchDatabase::KWContactsBuddySearchDatabase;
  KWContactsSearchContent fetchDatasourceContent() override;
};

class KWBlacklistUserListViewController : public KWContactsBaseViewController,
                                          public KWContactsSearchBaseDatasourceProtocol {
 public:
  explicit KWBlacklistUserListViewController(KWScreenContext context);
  // Subscribes to what it shows, bound to a weak self (see KWViewController::start).
  void start() override;
  std::string className() const override { return "KWBlacklistUserListViewController"; }
  std::optional<std::string> analyticsDescription() const override { return "setting_privacy_blacklist"; }

  void viewDidLoad() override;
  void fetchData();
  void fetchAndRefresh();
  void didTapElement(RZElement& element);
  void didTapRow(const KWContactSearchObject& object) override;
  std::shared_ptr<KWContactsSearchBaseDatasource> createDatasourceWithTableView(
      const std::shared_ptr<platform::ui::TableView>& table) override;

  const std::vector<std::shared_ptr<KWUserVM>>& blacklistedUserArr() const { return blacklistedUserArr_; }

 private:
  void buildBlacklistElements(RZRootElement& root);
  void openProfile(uint64_t userID);

  std::vector<std::shared_ptr<KWUserVM>> blacklistedUserArr_;
  KWUserVMMap blacklistedUserMap_;
};

}  // namespace tolvan
