// The conversation screen's answers to what the user does with one message:
// the resend mark, delete, a picture, a link, a phone number and forward,
// and the confirmation shown after a chat was opened with forwarded content.

#include <utility>

#include "chat/KWChatVM.h"
#include "chat/KWMessageElementVM.h"
#include "chat/KWMessageVM.h"
#include "chat/screens/KWChatConversations.h"
#include "chat/screens/KWChatNavigation.h"
#include "chat/screens/KWMessageFullImageViewController.h"
#include "chat/screens/KWMessagePictureRules.h"
#include "chat/screens/KWMessageTableView.h"
#include "chat/screens/KWNonSystemChatSelectViewController.h"
#include "chat/screens/KWNonSystemMessageDatasource.h"
#include "chat/screens/KWNonSystemMessageViewController.h"
#include "hub/KWLinkPolicy.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "rx/Subscriber.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWActionViewController.h"
#include "ui/views/KWAlertViewController.h"
#include "util/KWAnalyticsService.h"
#include "util/KWErrorUtility.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

// Builds a sheet with two outcomes. Resend acts at once through the conversations port, while
// Delete goes on to removeMessage, whose own sheet asks again.
void KWNonSystemMessageViewController::didTapStatusView(const KWMessageElementVM& element) {
  auto sheet = KWActionViewController::create();
  // The tap comes after this method has returned, so the resend callback keeps its own copies of
  // the message pointer and the port and needs nothing from the screen. A null message or port
  // makes the tap do nothing.
  auto message = element.messageVM();
  sheet->addButtonWithTitle(kwPhraseOf(context_, "kw_action_title_resend"),
                            [message, conversations = conversations()] {
                              if (message && conversations) conversations->resendMessage(message);
                            });
  // Delete asks once more, as delete from the message's menu does.
  auto weak = platform::weakSelf(this);
  // The element is captured by value because the reference may be gone by the time of the tap. The
  // screen is held weakly because the second sheet has to be presented on it; once the screen is
  // gone, the tap has no effect.
  sheet->addDestructiveWithTitle(kwPhraseOf(context_, "ky_label_delete"), [weak, element] {
    if (auto self = weak.lock()) self->removeMessage(element);
  });
  sheet->addCancel();
  presentViewController(sheet, true);
}

// Nothing is removed until the destructive button is tapped; Cancel leaves the message as it was.
// The whole message is handed to the port, not just the element that was tapped.
void KWNonSystemMessageViewController::removeMessage(const KWMessageElementVM& element) {
  auto sheet = KWActionViewController::create();
  sheet->setActionTitleWithTitle(kwPhraseOf(context_, "ky_action_title_delete_msg"));
  auto message = element.messageVM();
  sheet->addDestructiveWithTitle(kwPhraseOf(context_, "ky_bt_ok"),
                                 [message, conversations = conversations()] {
                                   if (message && conversations) conversations->removeMessage(message);
                                 });
  sheet->addCancel();
  presentViewController(sheet, true);
}

// Pushes the full-image viewer with the tapped element and the list of pictures it belongs to.
// With no chat set, nothing opens.
void KWNonSystemMessageViewController::didTapImageMessage(const KWMessageElementVM& element) {
  if (!chat_) return;
  auto viewer = KWViewController::make<KWMessageFullImageViewController>(context_);
  auto listed = messageDatasource_ ? messageDatasource_->imageMessageVMArr() : std::nullopt;
  // The table's own list is preferred. The port is asked when the datasource is absent or returns
  // nullopt; an empty list from the datasource still counts as an answer and is used as it is.
  // Without a port the list is empty.
  auto pictures = listed            ? std::move(*listed)
                  : conversations() ? conversations()->imageMessagesForChat(chat_->chatID())
                                    : std::vector<std::shared_ptr<KWMessageElementVM>>{};
  viewer->setMessageElement(std::make_shared<KWMessageElementVM>(element), std::move(pictures));
  if (auto* nav = navigationController()) nav->pushViewController(viewer, true);
}

// The link's text is classified first, and the class alone decides which port call is made. A
// refused link, like an empty one, ends here without telling the user.
void KWNonSystemMessageViewController::didTapURL(const platform::URL& url) {
  const std::string text = url.absoluteString();
  if (text.empty()) return;
  // Only web pages and the app's own links open from a message.
  switch (KWLinkPolicy::classify(text)) {
    case KWLinkPolicy::Target::Web:
      if (auto port = navigation()) port->openWebPage(text);
      break;
    case KWLinkPolicy::Target::AppDeeplink:
      if (auto port = navigation()) port->openDeepLink(text);
      break;
    case KWLinkPolicy::Target::Refused:
      break;
  }
}

// Offers Copy for the number as it was written and Call only for a number that can be dialled.
// Editing is ended before the sheet is presented.
void KWNonSystemMessageViewController::didTapPhoneNumber(const std::string& number) {
  if (isViewLoaded()) view()->endEditing(true);
  auto sheet = KWActionViewController::create();
  sheet->setActionTitleWithTitle(formatPhrase(kwPhraseOf(context_, "ky_action_phone_number"), {number}));
  sheet->addButtonWithTitle(kwPhraseOf(context_, "ky_label_copy"),
                            [number] { platform::ui::Pasteboard::general().setString(number); });
  // The call link carries the number's dialable characters only ("#"
  // escaped); a number that makes none gets no Call.
  if (auto call = kwCallURLForPhoneNumber(number)) {
    const std::string url = "telprompt://" + call->substr(std::string("tel:").size());
    sheet->addButtonWithTitle(kwPhraseOf(context_, "ky_label_call"), [url] {
      auto& app = platform::ui::Application::shared();
      if (app.canOpenURL(url)) app.openURL(url);
    });
  }
  sheet->addCancel();
  presentViewController(sheet, true);
}

// Opens a chat picker and passes the choice to the navigation port together with the element.
// Nothing is sent from here.
void KWNonSystemMessageViewController::forwardMessage(const KWMessageElementVM& element) {
  if (auto records = analytics()) records->logTapWithDesc("message_forward");
  // A copy, because the choice arrives long after this call and the caller's reference may no
  // longer be valid.
  const KWMessageElement forwarded = element.messageElement();
  auto picker = KWViewController::make<KWNonSystemChatSelectViewController>(context_);
  // The subscription is tied to this screen's lifetime_, while the callback holds the port itself
  // and never touches the screen.
  picker->onChatSelect().subscribe(
      lifetime_, [forwarded, navigation = navigation()](const std::shared_ptr<KWChatVM>& chat) {
        if (chat && navigation) navigation->openChatWithForwardedElement(chat, forwarded);
      });
  if (auto* nav = navigationController()) nav->pushViewController(picker, true);
}

// OK sends the element; Cancel has an empty callback and sends nothing. The target chat is read at
// the moment of the tap, so it is the chat the screen holds then, and the tap is ignored if there
// is no chat or port.
void KWNonSystemMessageViewController::showConfirmAlertForForwardMessageElement(
    const KWMessageElement& element) {
  auto alert = KWAlertViewController::alertWithMessage(kwPhraseOf(context_, "ky_label_confirm_forward"));
  alert->addCancelButtonOnTap({});
  auto weak = platform::weakSelf(this);
  alert->addOkButtonOnTap([weak, element] {
    auto self = weak.lock();
    if (self && self->chat_ && self->conversations())
      self->conversations()->sendMessageElement(element, self->chat_->chatID());
  });
  presentViewController(alert, true);
}

// Calling this shows nothing yet: the alert is made when the returned signal is subscribed to. The
// signal holds the screen weakly, so it may be kept without keeping the screen alive.
rx::Signal<bool> KWNonSystemMessageViewController::showConfirmAlert() {
  auto weak = platform::weakSelf(this);
  return rx::Signal<bool>::create([weak](const rx::Subscriber<bool>& subscriber) {
    auto self = weak.lock();
    if (!self) {
      // With the screen gone, the signal completes without a value, so a subscriber must not count
      // on getting an answer before completion.
      subscriber.sendCompleted();
      return rx::Disposable();
    }
    auto alert =
        KWAlertViewController::alertWithMessage(kwPhraseOf(self->context_, "ky_label_confirm_forward"));
    // The value must go out before the completion, since a completed subscriber takes no more
    // values. The same holds for OK below.
    alert->addCancelButtonOnTap([subscriber] {
      subscriber.sendNext(false);
      subscriber.sendCompleted();
    });
    alert->addOkButtonOnTap([subscriber] {
      subscriber.sendNext(true);
      subscriber.sendCompleted();
    });
    self->presentViewController(alert, true);
    // The disposable is empty: ending the subscription early does not dismiss the alert.
    return rx::Disposable();
  });
}

}  // namespace tolvan
