#pragma once
// The system chat: the messages the messaging service sends the user (buddy
// requests answered here, events, notifications with a link) in a read-only
// list without input bar. The portal keeps one and hands it each chat to
// show: a screen not yet shown builds its list when it appears, a shown one
// at once. While shown the chat is the active chat; appearing and leaving
// mark it read.

#include <memory>

#include "chat/screens/KWChatScreenPorts.h"
#include "chat/screens/KWMessageBaseDatasource.h"
#include "chat/screens/KWMessageProtocol.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWChatVM;
class KWSystemMessageDatasource;

class KWSystemMessageViewController : public KWViewController,
                                      private KWChatScreenPorts,
                                      public KWMessageBaseDatasourceDelegate,
                                      public KWMessageProtocol {
 public:
  static constexpr const char* kTableID = "systemChat.table";

  // The chat's ports come from the context's hub (KWChatScreenPorts).
  explicit KWSystemMessageViewController(KWScreenContext context);
  ~KWSystemMessageViewController() override;
  std::string className() const override { return "KWSystemMessageViewController"; }

  const std::shared_ptr<KWChatVM>& chat() const { return chat_; }
  void setChat(std::shared_ptr<KWChatVM> chat);
  const std::shared_ptr<KWSystemMessageDatasource>& messageDatasource() const { return messageDatasource_; }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  bool shouldResetDatasource() const { return shouldResetDatasource_; }
  void resetDatasource();

  bool shouldCustomizeBackButton() const override { return true; }
  void configureTheme() override;
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // --- the list's requests --------------------------------------------------------
  void messageBaseDatasourceShowHud(KWMessageBaseDatasource&) override;
  void messageBaseDatasourceHideHud(KWMessageBaseDatasource&) override;
  void messageBaseDatasourceShowFailureHud(KWMessageBaseDatasource&) override;
  void messageBaseDatasourceShowSuccessHud(KWMessageBaseDatasource&) override;
  void didTapURL(const platform::URL& url) override;

 private:
  KWScreenContext context_;
  void markRead();
  void followStoredChat();

  std::shared_ptr<KWChatVM> chat_;
  std::shared_ptr<KWSystemMessageDatasource> messageDatasource_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  bool shouldResetDatasource_ = false;
  bool visible_ = false;
  platform::Subscription chatUpdates_;
};

}  // namespace tolvan
