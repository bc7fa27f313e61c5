/*
 * Shows one system chat at a time and keeps the engine's active chat and read mark in step with
 * it. setChat, the appearance callbacks and the datasource meet in three pieces of state: chat_,
 * visible_ and shouldResetDatasource_. The first chat just raises the flag, and viewDidAppear
 * builds the list; a later chat rebuilds it straight away. Ports are looked up at each use, and a
 * missing one makes that step a no-op.
 */
#include "chat/screens/KWSystemMessageViewController.h"

#include "platform/foundation/WeakSelf.h"

#include "chat/KWChatVM.h"
#include "chat/screens/KWChatConversations.h"
#include "chat/screens/KWChatNavigation.h"
#include "chat/screens/KWMessageListSource.h"
#include "chat/screens/KWSystemMessageDatasource.h"
#include "platform/ui/TableView.h"
#include "store/MoxChat.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeChatMessage.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/ViewHud.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

// The ports base is given the context before it is moved into context_, as bases are initialised
// ahead of members.
KWSystemMessageViewController::KWSystemMessageViewController(KWScreenContext context)
    : KWChatScreenPorts(context),
      context_(std::move(context)),
      tableView_(std::make_shared<platform::ui::TableView>(platform::ui::Rect{},
                                                           platform::ui::TableViewStyle::Plain)) {
  setTitlePhrase("ky_label_system_message");
  tableView_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
  tableView_->setAccessibilityIdentifier(kTableID);
  configureTheme();
}

KWSystemMessageViewController::~KWSystemMessageViewController() = default;

void KWSystemMessageViewController::setChat(std::shared_ptr<KWChatVM> chat) {
  // Read before chat_ is overwritten, because it decides below between rebuilding now and waiting
  // for viewDidAppear.
  const bool hadChat = chat_ != nullptr;
  // A shown screen given another chat leaves the old one first, so its read
  // mark and the active chat follow the chat on screen.
  const bool switching = visible_ && hadChat && chat && !(chat->chatID() == chat_->chatID());
  if (switching) {
    if (auto port = conversations()) port->chatBecomesInactive();
    // markRead works on chat_, so this call has to come before the assignment to reach the old
    // chat; the one after it marks the new chat.
    markRead();
  }
  chat_ = std::move(chat);
  // switching implies a non-null new chat, so chat_ can be dereferenced here.
  if (switching) {
    if (auto port = conversations()) port->chatBecomesActive(chat_->chatID());
    markRead();
  }
  followStoredChat();
  if (hadChat) {
    resetDatasource();
  } else {
    shouldResetDatasource_ = true;
  }
}

void KWSystemMessageViewController::resetDatasource() {
  shouldResetDatasource_ = false;
  auto self = platform::sharedSelf(this);
  auto sources = listContext_.port<KWMessageListSources>();
  // self turns into two weak pointers inside create, so the datasource held by this screen does
  // not hold the screen in return.
  messageDatasource_ = KWSystemMessageDatasource::create(
      chat_, tableView_, self, sources ? sources->makeSource() : nullptr, listContext_);
  // Reloading comes first so that the scroll goes to the end of the new rows.
  tableView_->reloadData();
  messageDatasource_->scrollToBottom(false);
}

void KWSystemMessageViewController::followStoredChat() {
  // One subscription serves every later chat, since the callback reads chat_ when it runs. If the
  // engine was missing, the next setChat tries again.
  if (chatUpdates_) return;
  auto engine = conversations();
  if (!engine) return;
  auto weak = platform::weakSelf(this);
  chatUpdates_ = engine->observeUpdatedChats([weak](const std::vector<MoxChat>& chats) {
    auto self = weak.lock();
    if (!self || !self->chat_) return;
    for (const auto& chat : chats) {
      if (chat.chatObjectID() == self->chat_->chatID()) self->chat_->updateWithChat(chat);
    }
  });
}

void KWSystemMessageViewController::configureTheme() {
  KWViewController::configureTheme();
  if (tableView_) tableView_->setBackgroundColor(kwAppThemeOf(context_)->chatMessage()->colorMessageTable());
}

void KWSystemMessageViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  view()->addSubview(tableView_);
  tableView_->setFrame(view()->bounds());
}

void KWSystemMessageViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  tableView_->setFrame(view()->bounds());
}

void KWSystemMessageViewController::markRead() {
  // Nothing waits for the outcome; a failed update leaves the screen as it is.
  if (chat_ && conversations()) kw_subscribeEmpty(conversations()->updateToLatestForChat(chat_->chatID()));
}

void KWSystemMessageViewController::viewWillAppear(bool animated) {
  KWViewController::viewWillAppear(animated);
  // Set even without a chat. From here until viewWillDisappear, replacing one chat with another
  // also moves the active chat.
  visible_ = true;
  if (chat_ && conversations()) conversations()->chatBecomesActive(chat_->chatID());
  markRead();
}

void KWSystemMessageViewController::viewDidAppear(bool animated) {
  KWViewController::viewDidAppear(animated);
  // The flag is cleared by the build, so coming back to the screen keeps the list and does not
  // jump to the bottom.
  if (shouldResetDatasource_) resetDatasource();
}

void KWSystemMessageViewController::viewWillDisappear(bool animated) {
  KWViewController::viewWillDisappear(animated);
  visible_ = false;
  if (auto port = conversations()) port->chatBecomesInactive();
  markRead();
}

void KWSystemMessageViewController::messageBaseDatasourceShowHud(KWMessageBaseDatasource&) {
  // With no timeout the HUD stays until messageBaseDatasourceHideHud, which the datasource calls
  // on a value, an error and a plain end alike.
  hudShowLoadingInViewWithoutTimeout(*view());
}

void KWSystemMessageViewController::messageBaseDatasourceHideHud(KWMessageBaseDatasource&) {
  hudHideInView(*view());
}

void KWSystemMessageViewController::messageBaseDatasourceShowFailureHud(KWMessageBaseDatasource&) {
  hudShowErrorInView(*view(), kwPhraseOf(context_, "hud_action_failed"));
}

void KWSystemMessageViewController::messageBaseDatasourceShowSuccessHud(KWMessageBaseDatasource&) {
  hudShowSuccessInView(*view(), kwPhraseOf(context_, "ky_label_success"));
}

void KWSystemMessageViewController::didTapURL(const platform::URL& url) {
  if (auto open = navigation()) kw_subscribeEmpty(open->openWebPageFromChat(url));
}

}  // namespace tolvan
