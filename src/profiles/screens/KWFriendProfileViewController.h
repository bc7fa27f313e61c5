#pragma once
// Another user's profile: the profile header, one section of rows by the
// relation (nickname, signature, rename and tags for buddies; the user ID
// while the tester switch is on; the game profile always) and one wide
// button: chat for a buddy, add buddy for anyone else. The header's more
// button opens the user's action sheet. The screen follows the user's record
// in the store: every rebuild reads the relation again.

#include <memory>

#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/Forward.h"
#include "profiles/screens/KWUserProfileHeaderView.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWActionViewController;
class KWClientStream;
class KWEditableTextViewController;
class KWProfileLabelElement;
class RZElement;
class RZElementsDatasource;
class RZRootElement;

class KWFriendProfileViewController : public KWViewController, public KWUserProfileHeaderViewDelegate {
 public:
  static constexpr uint64_t kRenameLimit = 31;
  static constexpr int64_t kRequestMessageLimit = 128;
  static constexpr const char* kChatButtonID = "profile.chat";
  static constexpr const char* kAddBuddyButtonID = "profile.addBuddy";

  explicit KWFriendProfileViewController(KWScreenContext context);
  ~KWFriendProfileViewController() override;
  // Subscribes to what it shows, bound to a weak self (see KWViewController::start).
  void start() override;
  std::string className() const override { return "KWFriendProfileViewController"; }
  std::optional<std::string> analyticsDescription() const override { return "user_profile"; }
  bool showNavigationBar() const override { return false; }
  bool allowFullScreenMode() const override { return true; }
  platform::ui::StatusBarStyle preferredStatusBarStyle() const override;
  bool overridesStatusBarStyle() const override { return true; }

  const std::shared_ptr<KWUserVM>& user() const { return user_; }
  // Stores the user and asks for the user's full information.
  void setUser(std::shared_ptr<KWUserVM> user);

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void configureTheme() override;
  void refresh();

  void headerViewDidTapBack(KWUserProfileHeaderView& header) override;
  void headerViewDidTapMore(KWUserProfileHeaderView& header) override;
  void didTapRename(RZElement& element);
  void didTapTagButton(RZElement& element);
  void didTapChatButton();
  void didTapAddBuddyButton();

  const std::shared_ptr<KWUserProfileHeaderView>& headerView() const { return headerView_; }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<RZElementsDatasource>& datasource() const { return datasource_; }
  const std::shared_ptr<platform::ui::Button>& chatButton() const { return chatButton_; }
  const std::shared_ptr<platform::ui::Button>& addFriendButton() const { return addFriendButton_; }
  std::shared_ptr<KWEditableTextViewController> lastEditor() const { return lastEditor_.lock(); }

 protected:
  // The user action sheet for the shown user, built anew at every tap.
  std::shared_ptr<KWActionViewController> actionSheetForUser();
  std::shared_ptr<KWClientStream> hub() const { return context_.lockHub(); }
  void showResultHUD(bool success, const std::string& phrase);

 private:
  void buildElements(RZRootElement& root);
  void applyUpdatedUserIDs(const std::vector<uint64_t>& ids);
  void configureAddFriendButton();

  KWScreenContext context_;
  std::shared_ptr<KWUserVM> user_;
  std::shared_ptr<KWUserProfileHeaderView> headerView_;
  std::shared_ptr<platform::ui::View> headerDivider_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<RZElementsDatasource> datasource_;
  std::shared_ptr<platform::ui::Button> chatButton_;
  std::shared_ptr<platform::ui::Button> addFriendButton_;
  std::weak_ptr<KWEditableTextViewController> lastEditor_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
