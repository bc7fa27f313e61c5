#pragma once
// The contact picker: the user chooses buddies and the ids go to the
// delegate on Done, in the order of choice. On the contacts tab's screen,
// with its own rows (tickable, in the all-buddies category and in each tag
// that has listed users), its own search, a strip of the chosen avatars at
// the bottom and a Done button with the count.
//
// Limits: at most `limit` users may be chosen (0: no limit); a tap beyond it
// follows `mode` (0 warns and refuses, 1 replaces the earliest choice, any
// other value ignores it). Fixed initial users are ticked and locked, never
// count and are never part of the result; deselectable initial users start
// chosen. Done is enabled from `minCount` (at least 1) chosen users, or
// always with allowNoUserSelected. The picker never leaves by itself after
// Done; a modally presented one closes with its close button.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "contacts/screens/KWContactChanges.h"
#include "contacts/screens/KWContactSelectAvatarView.h"
#include "contacts/screens/KWContactSelectProtocol.h"
#include "contacts/screens/KWContactsViewController.h"
#include "hub/KWScreenContext.h"

namespace tolvan {

class KWBarButtonItem;
class KWContactSelectElement;
class KWContactSelectSearchDatasource;

class KWContactsSelectViewController : public KWContactsViewController,
                                       public KWContactSelectHeaderViewProtocol {
 public:
  static constexpr double kStripHeight = KWContactSelectAvatarView::kHeight;
  static constexpr const char* kDoneButtonID = "contactSelect.done";
  static constexpr const char* kCloseButtonID = "contactSelect.close";

  explicit KWContactsSelectViewController(KWScreenContext context);
  ~KWContactsSelectViewController() override;
  // The list's subscriptions, then the picker's (see KWViewController::start).
  void start() override;
  std::string className() const override { return "KWContactsSelectViewController"; }
  std::optional<std::string> analyticsDescription() const override { return "contact_select"; }
  bool shouldCustomizeBackButton() const override { return !isModal(); }
  bool showNavigationBar() const override { return true; }

  // --- configuration, before the picker shows ---
  void setDelegate(std::weak_ptr<KWContactSelectProtocol> d) { delegate_ = std::move(d); }
  // Read signed: below 0 counts as 1 (a computed room that ran out), 0 is no limit.
  void setLimit(int64_t limit);
  uint32_t limit() const { return limit_; }
  // Below 0 counts as 0.
  void setMinCount(int64_t count);
  void setMode(uint32_t mode) { mode_ = mode; }
  void setExpandAllUsers(bool v) { expandAllUsers_ = v; }
  void setHasGroupsSection(bool v) { hasGroupsSection_ = v; }
  void setAllowNoUserSelected(bool v) { allowNoUserSelected_ = v; }
  // Fixed (not deselectable) or starting chosen (deselectable).
  void setInitialUsers(std::vector<std::shared_ptr<KWUserVM>> users, bool isInitialUserDeselectable);
  // Lists exactly these users (no tags) and stops following buddies and tags.
  void setAllUsersDatasource(std::vector<std::shared_ptr<KWUserVM>> users);

  // --- the picker ---
  void didToggleUser(const std::shared_ptr<KWUserVM>& user);
  void refresh() override;
  void populateTagElement(RZElement& category, const std::vector<std::shared_ptr<KWUserVM>>& users) override;
  void updateDoneButton();
  void updateTableViewInsets();
  void showExceedLimitWarning();
  std::shared_ptr<KWContactsSearchBaseDatasource> createDatasourceWithTableView(
      const std::shared_ptr<platform::ui::TableView>& table) override;
  void didTapCell(RZElement& element);
  void didTapRow(const KWContactSearchObject& object) override;
  void didTapUserAvatar(const std::shared_ptr<KWUserVM>& user) override;
  void didTapGroupsRow(RZElement& element) override;
  void didTapDone();
  void didTapClose();
  void searchBarTextDidBeginEditingBlock() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // --- state ---
  const std::vector<std::shared_ptr<KWUserVM>>& selectedNewUsers() const { return selectedNewUsers_; }
  const std::vector<std::shared_ptr<KWUserVM>>& initialUsers() const { return initialUsers_; }
  const std::unordered_map<uint64_t, std::vector<std::shared_ptr<KWContactSelectElement>>>&
  userToElementDict() const {
    return userToElementDict_;
  }
  const std::shared_ptr<KWContactSelectAvatarView>& avatarView() const { return avatarView_; }
  const std::shared_ptr<KWBarButtonItem>& doneButton() const { return doneButton_; }
  bool doneEnabled() const;

 protected:
  void buildElements(RZRootElement& root) override;

 private:
  void setAllUsers(std::vector<std::shared_ptr<KWUserVM>> users);
  void setAllTags(std::vector<std::shared_ptr<KWTagVM>> tags);
  std::vector<std::shared_ptr<KWUserVM>> sortedBuddies() const;
  std::vector<std::shared_ptr<KWTagVM>> ownedTags() const;
  bool isInitial(uint64_t userID) const;
  bool isSelected(uint64_t userID) const;
  void subscribeToPickerChanges();

  std::weak_ptr<KWContactSelectProtocol> delegate_;
  uint32_t limit_ = 0;
  uint32_t minCount_ = 0;
  uint32_t mode_ = 0;
  bool allowNoUserSelected_ = false;
  bool expandAllUsers_ = false;
  bool hasGroupsSection_ = true;
  bool selfFetch_ = true;
  bool initialBuild_ = true;
  std::vector<std::shared_ptr<KWUserVM>> initialUsers_;
  std::vector<std::shared_ptr<KWUserVM>> selectedNewUsers_;
  std::optional<std::vector<std::shared_ptr<KWUserVM>>> allUsers_;
  KWUserVMMap allUsersMap_;
  std::optional<std::vector<std::shared_ptr<KWTagVM>>> allTags_;
  KWTagVMMap allTagsMap_;
  std::unordered_map<uint64_t, std::vector<std::shared_ptr<KWContactSelectElement>>> userToElementDict_;
  std::shared_ptr<KWContactSelectAvatarView> avatarView_;
  std::shared_ptr<KWBarButtonItem> doneButton_;
};

}  // namespace tolvan
