#pragma once
// The contacts tab: the groups and tags entries, then the category of all
// buddies (open at the first build, afterwards as the user left it) and one
// category per tag that has users, buddies sorted online first, then by
// name. It searches buddies, discussions, tags and clans, opens profiles
// and chats, and opens the find-buddies screen from its add button. With
// neither buddies nor discussions it shows its empty view instead. It
// rebuilds on every change of buddies, tags, discussions, users, chat flags
// or clans. The contact picker is its subclass.

#include <memory>
#include <string>
#include <vector>

#include "contacts/screens/KWContactsBaseViewController.h"
#include "hub/KWScreenContext.h"

namespace tolvan {

class KWChatsEmptyView;
class KWUserVM;
class RZElement;
class RZRootElement;

class KWContactsViewController : public KWContactsBaseViewController,
                                 public KWContactsSearchBaseDatasourceProtocol {
 public:
  static constexpr const char* kAddButtonID = "contacts.add";

  explicit KWContactsViewController(KWScreenContext context);
  ~KWContactsViewController() override;
  // Subscribes to what it shows, bound to a weak self (see KWViewController::start).
  void start() override;
  std::string className() const override { return "KWContactsViewController"; }
  std::optional<std::string> analyticsDescription() const override { return "contacts"; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  // The empty view without buddies and discussions, else the list (rebuilt)
  // and an open search run again.
  void refresh() override;

  std::shared_ptr<KWContactsSearchBaseDatasource> createDatasourceWithTableView(
      const std::shared_ptr<platform::ui::TableView>& table) override;
  void didTapRow(const KWContactSearchObject& object) override;

  // The member rows of a category, one per user in the given order.
  virtual void populateTagElement(RZElement& category, const std::vector<std::shared_ptr<KWUserVM>>& users);
  virtual void didTapGroupsRow(RZElement& element);
  void didTapTagsRow(RZElement& element);
  void didTapContactRow(RZElement& element);
  void didTapAddBuddy();
  // From the tab bar: back to the first row when rows show.
  void didDoubleTap();

  const std::shared_ptr<KWChatsEmptyView>& emptyView() const { return emptyView_; }
  bool isFirstRefresh() const { return isFirstRefresh_; }

 protected:
  // The list: the build block of every refresh.
  virtual void buildElements(RZRootElement& root);
  void openUserProfile(uint64_t userID);
  void openDiscussionChat(uint64_t discussionID);
  void openClanChat(uint32_t clanID);

 private:
  std::shared_ptr<KWChatsEmptyView> emptyView_;
  bool isFirstRefresh_ = true;
  platform::Subscription opening_;
};

}  // namespace tolvan
