/*
 * Makes the table cell for one chat row, hands it the chat and this element as its delegate, and
 * passes the cell's chat updates on.
 */
#include "chat/screens/chats/KWChatElement.h"

#include "chat/KWChatVM.h"
#include "platform/foundation/WeakSelf.h"

namespace tolvan {

std::shared_ptr<RZElementCell> KWChatElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWChatsTableViewCell>(platform::ui::TableViewCellStyle::Default,
                                                   reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWChatElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  if (auto* chatCell = dynamic_cast<KWChatsTableViewCell*>(cell.get())) {
    // Both are set on every call, since a reused cell may still hold another row's element and
    // chat.
    chatCell->setDelegate(platform::sharedSelf(this));
    chatCell->setChat(chatVM_);
  }
  return cell;
}

void KWChatElement::chatsTableViewCellChatDidUpdate(KWChatsTableViewCell&,
                                                    const std::shared_ptr<KWChatVM>& chat) {
  // The delegate is held weakly, so an update that arrives after it has gone is dropped.
  if (auto d = delegate_.lock()) d->chatElementDidUpdateChat(*this, chat);
}

}  // namespace tolvan
