#pragma once
// The members of one clan: the founder (the clan's owner) in a section of
// its own, then every other member by name, with a search over all of them
// by name or id; a member opens that user's profile (the own profile for the
// user). The members are read once, from the store; their later changes of
// name or picture redraw the list.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contacts/screens/KWContactChanges.h"
#include "contacts/screens/KWContactsBaseViewController.h"
#include "contacts/screens/KWContactsBuddySearchDatabase.h"
#include "contacts/screens/KWMemberListSections.h"
#include "hub/KWScreenContext.h"

namespace tolvan {

class KWClanVM;
class KWUserVM;
class RZElement;
class RZRootElement;

// The search over the clan's owner and members that the store knows.
class KWMessageClanMemberSearchDatasource : public KWContactsBuddySearchDatabase {
 public:
  using KWContactsBuddySearchDatabase::KWContactsBuddySearchDatabase;
  const std::shared_ptr<KWClanVM>& clan() const { return clan_; }
  void setClan(std::shared_ptr<KWClanVM> clan) { clan_ = std::move(clan); }
  KWContactsSearchContent fetchDatasourceContent() override;

 private:
  std::shared_ptr<KWClanVM> clan_;
};

class KWMessageClanMemberViewController : public KWContactsBaseViewController,
                                          public KWContactsSearchBaseDatasourceProtocol {
 public:
  static constexpr const char* kFounderSectionKey = kMemberListFounderSectionKey;
  static constexpr const char* kMembersSectionKey = kMemberListMembersSectionKey;

  KWMessageClanMemberViewController(KWScreenContext context, std::shared_ptr<KWClanVM> clan);
  // Subscribes to what it shows, bound to a weak self (see KWViewController::start).
  void start() override;
  static std::shared_ptr<KWMessageClanMemberViewController> initWithClan(KWScreenContext context,
                                                                         std::shared_ptr<KWClanVM> clan);
  std::string className() const override { return "KWMessageClanMemberViewController"; }
  std::optional<std::string> analyticsDescription() const override { return "clan_members"; }

  const std::shared_ptr<KWClanVM>& clan() const { return clan_; }
  const std::shared_ptr<KWUserVM>& owner() const { return owner_; }
  const std::vector<std::shared_ptr<KWUserVM>>& groupMemberUserArr() const { return groupMemberUserArr_; }
  const KWUserVMMap& userMap() const { return userMap_; }

  void fetchClanMembers();
  void viewDidLoad() override;
  void configureTheme() override;
  void didTapElement(RZElement& element);
  void didTapRow(const KWContactSearchObject& object) override;
  void navToUserProfileView(const std::shared_ptr<KWUserVM>& user);
  std::shared_ptr<KWContactsSearchBaseDatasource> createDatasourceWithTableView(
      const std::shared_ptr<platform::ui::TableView>& table) override;

 private:
  void buildMemberElements(RZRootElement& root);

  std::shared_ptr<KWClanVM> clan_;
  std::shared_ptr<KWUserVM> owner_;
  std::vector<std::shared_ptr<KWUserVM>> groupMemberUserArr_;
  KWUserVMMap userMap_;
};

}  // namespace tolvan
