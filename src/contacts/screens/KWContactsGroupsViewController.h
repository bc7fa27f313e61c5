#pragma once
// The groups screen: the user's discussions and clans in one list by name,
// searched, each opening its chat; the add button picks at least two
// buddies for a new discussion and opens its chat. Listed discussions are
// updated in place on store changes (a rename moves the row), their chats'
// mute changes redraw; new or deleted discussions and clan list changes
// reload the list. KWContactsSelectGroupViewController is the same list
// inside the contact picker, where a chosen group goes to the picker's
// delegate instead.

#include <memory>
#include <string>
#include <unordered_set>

#include "contacts/screens/KWContactChanges.h"
#include "contacts/screens/KWContactSelectProtocol.h"
#include "contacts/screens/KWContactsBaseViewController.h"
#include "contacts/screens/KWContactsGroupList.h"
#include "hub/KWScreenContext.h"

namespace tolvan {

class KWContactsSelectViewController;
class RZElement;
class RZRootElement;

class KWContactsGroupsViewController : public KWContactsBaseViewController,
                                       public KWContactsSearchBaseDatasourceProtocol,
                                       public KWContactSelectProtocol {
 public:
  static constexpr const char* kCreateButtonID = "groups.create";

  explicit KWContactsGroupsViewController(KWScreenContext context);
  ~KWContactsGroupsViewController() override;
  // Subscribes to what it shows, bound to a weak self (see KWViewController::start).
  void start() override;
  std::string className() const override { return "KWContactsGroupsViewController"; }
  std::optional<std::string> analyticsDescription() const override { return "groups"; }

  void viewDidLoad() override;
  void fetchAndRefresh();
  std::shared_ptr<KWContactsSearchBaseDatasource> createDatasourceWithTableView(
      const std::shared_ptr<platform::ui::TableView>& table) override;
  void didTapRow(const KWContactSearchObject& object) override;

  void didSelectDiscussionElement(RZElement& element);
  void didSelectClanElement(RZElement& element);
  virtual void didSelectDiscussion(const std::shared_ptr<KWDiscussionVM>& discussion);
  virtual void didSelectClan(const std::shared_ptr<KWClanVM>& clan);
  void didTapCreateDiscussion();
  void contactSelectViewControllerDidTapDone(KWContactsSelectViewController& picker,
                                             const std::vector<uint64_t>& userIDs) override;

  const KWContactsGroupList& discussionAndClanArr() const { return discussionAndClanArr_; }
  const KWDiscussionVMMap& discussionMap() const { return discussionMap_; }

 private:
  void buildGroupElements(RZRootElement& root);
  void subscribeToChanges();

  KWContactsGroupList discussionAndClanArr_;
  KWDiscussionVMMap discussionMap_;
  std::unordered_set<KWChatObjectID> discussionSessionSet_;
  platform::Subscription opening_;
  platform::Subscription creating_;
};

class KWContactsSelectGroupViewController : public KWContactsGroupsViewController {
 public:
  using KWContactsGroupsViewController::KWContactsGroupsViewController;
  std::string className() const override { return "KWContactsSelectGroupViewController"; }

  void setDelegate(std::weak_ptr<KWContactSelectProtocol> d) { delegate_ = std::move(d); }
  void didSelectDiscussion(const std::shared_ptr<KWDiscussionVM>& discussion) override;
  void didSelectClan(const std::shared_ptr<KWClanVM>& clan) override;

 private:
  std::weak_ptr<KWContactSelectProtocol> delegate_;
};

}  // namespace tolvan
