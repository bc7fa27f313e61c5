#pragma once
// The options of a discussion: the group header (a tap renames the group),
// the member grid with an add button while there is room and a remove button
// for the owner, the mute switch, and under the table the button that leaves
// the group. Follows the stored discussion, its membership and its deletion:
// once the user is no longer a member it says so, once, and goes back to the
// root of the navigation.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chat/screens/settings/KWChatSettingsMembersElement.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWAlertViewController;
class KWChatVM;
class KWClientStream;
class KWDiscussionVM;
class KWEditableTextViewController;
class KWTableView;
class RZElement;
class RZElementsDatasource;
class RZRootElement;

class KWChatGroupSettingsViewController : public KWViewController,
                                          public KWChatSettingsMembersElementDelegate {
 public:
  static constexpr double kQuitButtonMargin = 15;
  static constexpr size_t kMembersShown = 10;
  static constexpr size_t kMembersRefreshed = 5;
  static constexpr const char* kQuitButtonID = "groupSettings.quit";

  // Over the chat list ports of the context's hub.
  explicit KWChatGroupSettingsViewController(KWScreenContext context);
  std::string className() const override { return "KWChatGroupSettingsViewController"; }
  std::optional<std::string> analyticsDescription() const override { return "chat_option_discussion"; }

  // The discussion's chat; its discussion is read from the store.
  void setChat(std::shared_ptr<KWChatVM> chat);
  void setDiscussion(std::shared_ptr<KWDiscussionVM> discussion);
  const std::shared_ptr<KWChatVM>& chat() const { return chat_; }
  const std::shared_ptr<KWDiscussionVM>& discussion() const { return discussion_; }
  void updatedDiscussion();
  void refresh();
  void buildElements(RZRootElement& root);

  // --- rows and buttons ---
  void didTapGroupName();
  void didTapMemberCount(RZElement& row);
  void toggleChatMute(RZElement& row);
  void didTapQuitGroupButton();
  void chatSettingsMembersElementDidAddButton(KWChatSettingsMembersElement& element) override;
  void chatSettingsMembersElementDidTapKick(KWChatSettingsMembersElement& element) override;
  void contactSelectDidTapDone(platform::ui::ViewController& picker, const std::vector<uint64_t>& userIDs);
  void kickedOutWithMessage();

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void configureTheme() override;

  const std::shared_ptr<KWTableView>& tableView() const { return tableView_; }
  const std::shared_ptr<platform::ui::Button>& quitGroupButton() const { return quitGroupButton_; }
  const std::shared_ptr<RZElementsDatasource>& datasource() const { return datasource_; }
  const std::shared_ptr<KWAlertViewController>& kickedOutAlert() const { return kickedOutAlert_; }
  bool isActionAdd() const { return isActionAdd_; }
  // The last rename editor pushed, while it lives.
  std::shared_ptr<KWEditableTextViewController> lastEditor() const { return lastEditor_.lock(); }

 private:
  KWScreenContext listContext_;
  void setUpSignals();
  bool isMember() const;
  // The owner by the stored discussion, read now.
  bool storedOwnerIsCurrentUser() const;
  void finishKick(platform::ui::ViewController& picker, const std::vector<uint64_t>& userIDs);

  std::shared_ptr<KWChatVM> chat_;
  std::shared_ptr<KWDiscussionVM> discussion_;
  std::shared_ptr<KWTableView> tableView_;
  std::shared_ptr<platform::ui::Button> quitGroupButton_;
  std::shared_ptr<RZElementsDatasource> datasource_;
  std::shared_ptr<KWAlertViewController> kickedOutAlert_;
  bool isActionAdd_ = false;
  std::weak_ptr<KWEditableTextViewController> lastEditor_;
  std::vector<platform::Subscription> subscriptions_;
};

}  // namespace tolvan
