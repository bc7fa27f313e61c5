/*
 * Connects the system chat's rows to the screen. Rows come from the base list and are given this
 * object as their delegate; an answered request then travels from the row to the chat engine, and
 * its outcome comes back to the screen as HUD calls. Two weak delegates are in play: the base one
 * takes the HUD calls, delegate_ takes tapped links.
 */
#include "chat/screens/KWSystemMessageDatasource.h"

#include "platform/foundation/WeakSelf.h"

#include "chat/KWMessageElementVM.h"
#include "chat/screens/KWChatConversations.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

std::shared_ptr<KWSystemMessageDatasource> KWSystemMessageDatasource::create(
    std::shared_ptr<KWChatVM> chat, const std::shared_ptr<platform::ui::TableView>& tableView,
    std::weak_ptr<KWMessageProtocol> delegate, std::weak_ptr<KWMessageBaseDatasourceDelegate> listDelegate,
    std::shared_ptr<KWMessageListSource> source, KWScreenContext context) {
  auto ds = std::make_shared<KWSystemMessageDatasource>(std::move(context));
  // Both delegates are set before setUpDatasource gets the table and the source, so anything it
  // sets off already finds them.
  ds->delegate_ = std::move(delegate);
  ds->setMessageBaseDelegate(std::move(listDelegate));
  ds->setUpDatasource(tableView, std::move(chat), std::move(source), {});
  return ds;
}

std::shared_ptr<KWMessageDatasourceElementBase> KWSystemMessageDatasource::datasourceElementForMessageElement(
    const KWMessageElementVM& element) {
  // A row that is neither a request nor an event, or a null one, fails both casts and is returned
  // as the base made it.
  auto row = KWMessageBaseDatasource::datasourceElementForMessageElement(element);
  auto self = platform::sharedSelf(this);
  if (auto request = std::dynamic_pointer_cast<KWMessageDatasourceElementRequest>(row)) {
    // The row gets a weak pointer, so list and rows do not keep each other alive.
    request->setDelegate(std::weak_ptr<KWMessageDatasourceElementRequestDelegate>(self));
    // A requester the store does not know yet shows as a number until the
    // record arrives; then the rows are made again with the name.
    if (!request->avatarUserVM() && watchUserTheRowMissed(request->otherUserID()))
      request->setMessageElementVM(element);
  } else if (auto event = std::dynamic_pointer_cast<KWMessageDatasourceElementEvent>(row)) {
    event->setDelegate(std::weak_ptr<KWMessageDatasourceElementEventDelegate>(self));
  }
  return row;
}

void KWSystemMessageDatasource::messageDatasourceElementRequestRespondAccepted(
    KWMessageDatasourceElementRequest& row, bool accepted) {
  // Leaves before the HUD goes up, since no answer would follow to take it down.
  if (!row.messageElementVM()) return;
  // Must precede the subscription: an answer that ends at once would otherwise hide first and
  // leave the HUD showing.
  if (auto d = messageBaseDelegate()) d->messageBaseDatasourceShowHud(*this);
  // The engine works on a copy, so the row may be given another element while the answer runs.
  auto element = std::make_shared<KWMessageElementVM>(*row.messageElementVM());
  // The answer goes to the screen's hub's chat engine.
  auto engine = listContext().port<KWChatConversations>();
  // Without an engine an error signal stands in, so that case takes the same failure path as a
  // refused answer.
  auto answer = engine ? engine->processMessageRequest(element, accepted)
                       : rx::Signal<rx::Unit>::error(KWErrorUtility::wrongSessionError());
  auto weak = platform::weakSelf(this);
  answer.subscribe(
      lifetime(),
      [weak](const rx::Unit&) {
        auto self = weak.lock();
        if (auto d = self ? self->messageBaseDelegate() : nullptr) d->messageBaseDatasourceHideHud(*self);
      },
      [weak](const platform::Error&) {
        auto self = weak.lock();
        if (auto d = self ? self->messageBaseDelegate() : nullptr) {
          d->messageBaseDatasourceHideHud(*self);
          d->messageBaseDatasourceShowFailureHud(*self);
        }
      },
      // An answer that ends without a value must not leave the HUD up for good.
      [weak] {
        // After a value this hides a second time, so the delegate has to accept a hide with no HUD
        // up.
        auto self = weak.lock();
        if (auto d = self ? self->messageBaseDelegate() : nullptr) d->messageBaseDatasourceHideHud(*self);
      });
}

void KWSystemMessageDatasource::datasourceElementEventDidTapOnURL(KWMessageDatasourceElementEvent&,
                                                                  const std::optional<platform::URL>& url) {
  // A link that makes no URL goes nowhere.
  if (!url) return;
  if (auto d = delegate_.lock()) d->didTapURL(*url);
}

}  // namespace tolvan
