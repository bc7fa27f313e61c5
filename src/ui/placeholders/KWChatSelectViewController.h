#pragma once
// Stand-in of the chat screens' chat picker until that subsystem builds it:
// it keeps the message elements it was opened to forward, and sends the chat
// the user picks on `onChatSelect` (tests pick through `selectChat`).

#include <memory>
#include <vector>

#include "chat/KWMessageElement.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWChatVM;

class KWChatSelectViewController : public KWPlaceholderViewController {
 public:
  KWChatSelectViewController() : KWPlaceholderViewController("KWChatSelectViewController", "Select a Chat") {}
  const std::vector<KWMessageElement>& messageElementsToForward() const { return elements_; }
  void setMessageElementsToForward(std::vector<KWMessageElement> elements) {
    elements_ = std::move(elements);
  }
  rx::Signal<std::shared_ptr<KWChatVM>> onChatSelect() const { return onChatSelect_.signal(); }
  void selectChat(const std::shared_ptr<KWChatVM>& chat) { onChatSelect_.sendNext(chat); }

 private:
  std::vector<KWMessageElement> elements_;
  rx::Subject<std::shared_ptr<KWChatVM>> onChatSelect_;
};

}  // namespace tolvan
