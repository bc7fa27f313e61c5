#pragma once
// The message list of the system chat: the base list whose request and event
// rows report to it. It answers buddy requests through the chat manager (a
// loading HUD while the answer runs, the failure HUD when it fails) and hands
// a notification's link on to the screen.

#include <memory>

#include "chat/screens/KWMessageBaseDatasource.h"
#include "chat/screens/KWMessageDatasourceElementSystem.h"

namespace tolvan {

class KWSystemMessageDatasource : public KWMessageBaseDatasource,
                                  public KWMessageDatasourceElementRequestDelegate,
                                  public KWMessageDatasourceElementEventDelegate {
 public:
  using KWMessageBaseDatasource::KWMessageBaseDatasource;
  template <class Screen>
  static std::shared_ptr<KWSystemMessageDatasource> create(
      std::shared_ptr<KWChatVM> chat, const std::shared_ptr<platform::ui::TableView>& tableView,
      const std::shared_ptr<Screen>& delegate, std::shared_ptr<KWMessageListSource> source,
      KWScreenContext context) {
    return create(std::move(chat), tableView, std::weak_ptr<KWMessageProtocol>(delegate),
                  std::weak_ptr<KWMessageBaseDatasourceDelegate>(delegate), std::move(source),
                  std::move(context));
  }
  static std::shared_ptr<KWSystemMessageDatasource> create(
      std::shared_ptr<KWChatVM> chat, const std::shared_ptr<platform::ui::TableView>& tableView,
      std::weak_ptr<KWMessageProtocol> delegate, std::weak_ptr<KWMessageBaseDatasourceDelegate> listDelegate,
      std::shared_ptr<KWMessageListSource> source, KWScreenContext context);

  std::shared_ptr<KWMessageDatasourceElementBase> datasourceElementForMessageElement(
      const KWMessageElementVM& element) override;
  void messageDatasourceElementRequestRespondAccepted(KWMessageDatasourceElementRequest& row,
                                                      bool accepted) override;
  void datasourceElementEventDidTapOnURL(KWMessageDatasourceElementEvent& row,
                                         const std::optional<platform::URL>& url) override;

 private:
  std::weak_ptr<KWMessageProtocol> delegate_;
};

}  // namespace tolvan
