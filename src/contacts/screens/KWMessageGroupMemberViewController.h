#pragma once
// The members of one discussion: the founder in a section of its own, then
// the others by name, with a search over them by name or id; a member opens
// the member profile (the own profile for the user). It follows the
// discussion, its membership and the members' records while open; once the
// user is no longer a member (or the discussion is gone) it says so, once,
// and OK returns to the root of the navigation stack.

#include <memory>
#include <string>
#include <vector>

#include "contacts/screens/KWContactChanges.h"
#include "contacts/screens/KWContactsBaseViewController.h"
#include "contacts/screens/KWContactsBuddySearchDatabase.h"
#include "contacts/screens/KWMemberListSections.h"
#include "hub/KWScreenContext.h"

namespace tolvan {

class KWAlertViewController;
class KWDiscussionVM;
class KWUserVM;
class RZElement;
class RZRootElement;

class KWMessageGroupMemberSearchDatasource : public KWContactsBuddySearchDatabase {
 public:
  using KWContactsBuddySearchDatabase::KWContactsBuddySearchDatabase;
  void setDiscussion(std::shared_ptr<KWDiscussionVM> d) { discussion_ = std::move(d); }
  KWContactsSearchContent fetchDatasourceContent() override;

 private:
  std::shared_ptr<KWDiscussionVM> discussion_;
};

class KWMessageGroupMemberViewController : public KWContactsBaseViewController,
                                           public KWContactsSearchBaseDatasourceProtocol {
 public:
  static constexpr const char* kFounderSectionKey = kMemberListFounderSectionKey;
  static constexpr const char* kMembersSectionKey = kMemberListMembersSectionKey;

  explicit KWMessageGroupMemberViewController(KWScreenContext context);
  // Subscribes to what it shows, bound to a weak self (see KWViewController::start).
  void start() override;
  std::string className() const override { return "KWMessageGroupMemberViewController"; }
  std::optional<std::string> analyticsDescription() const override { return "group_members"; }

  const std::shared_ptr<KWDiscussionVM>& discussion() const { return discussion_; }
  void setDiscussion(std::shared_ptr<KWDiscussionVM> discussion);
  void fetchDiscussionMembers();
  void kickedOutWithMessage();

  void viewDidLoad() override;
  void configureTheme() override;
  void didTapElement(RZElement& element);
  void didTapRow(const KWContactSearchObject& object) override;
  void navToUserProfileView(const std::shared_ptr<KWUserVM>& user);
  std::shared_ptr<KWContactsSearchBaseDatasource> createDatasourceWithTableView(
      const std::shared_ptr<platform::ui::TableView>& table) override;

  const std::vector<std::shared_ptr<KWUserVM>>& groupMemberUserArr() const { return groupMemberUserArr_; }
  const std::shared_ptr<KWAlertViewController>& kickedOutAlert() const { return kickedOutAlert_; }

 private:
  void buildMemberElements(RZRootElement& root);
  // The discussion still counts the user: reload, else leave.
  void membershipChanged();

  std::shared_ptr<KWDiscussionVM> discussion_;
  std::vector<std::shared_ptr<KWUserVM>> groupMemberUserArr_;
  KWUserVMMap userMap_;
  std::shared_ptr<KWAlertViewController> kickedOutAlert_;
};

}  // namespace tolvan
