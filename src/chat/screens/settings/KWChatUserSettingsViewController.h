#pragma once
// The options of a chat with a buddy: the buddy's photo row (a tap opens the
// profile), a row that starts a group chat with the buddy and more people,
// the buddy's nickname, the tags that hold the buddy, and the mute switch.
// Follows the stored chat and the buddy's stored record.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hub/KWScreenContext.h"
#include "platform/foundation/Disposable.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWChatVM;
class KWClientStream;
class KWTableView;
class KWUserVM;
class RZElement;
class RZElementsDatasource;
class RZRootElement;

class KWChatUserSettingsViewController : public KWViewController {
 public:
  // Over the chat list ports of the context's hub.
  explicit KWChatUserSettingsViewController(KWScreenContext context);
  std::string className() const override { return "KWChatUserSettingsViewController"; }
  std::optional<std::string> analyticsDescription() const override { return "chat_option_p2p"; }

  // The buddy chat; the buddy is the user of the chat's id.
  void setChat(std::shared_ptr<KWChatVM> chat);
  const std::shared_ptr<KWChatVM>& chat() const { return chat_; }
  const std::shared_ptr<KWUserVM>& chatUser() const { return chatUser_; }

  void refresh();
  void buildElements(RZRootElement& root);
  void toggleMute(RZElement& row);
  void addForGroupChat();
  // The picker's Done with the users picked besides the buddy.
  void contactSelectDidTapDone(platform::ui::ViewController& picker, const std::vector<uint64_t>& userIDs);

  void viewDidLoad() override;
  void configureTheme() override;

  const std::shared_ptr<KWTableView>& tableView() const { return tableView_; }
  const std::shared_ptr<RZElementsDatasource>& datasource() const { return datasource_; }

 private:
  KWScreenContext listContext_;
  void setUpSignals();

  std::shared_ptr<KWChatVM> chat_;
  std::shared_ptr<KWUserVM> chatUser_;
  std::shared_ptr<RZElementsDatasource> datasource_;
  std::shared_ptr<KWTableView> tableView_;
  std::vector<platform::Subscription> subscriptions_;
  platform::Subscription creating_;
};

}  // namespace tolvan
