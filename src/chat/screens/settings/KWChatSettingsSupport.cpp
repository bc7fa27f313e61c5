/*
 * Carries out the work behind the chat option screens: building their table, muting, showing a
 * contact picker and keeping a view model in step with the store. Services are looked up through
 * the screen context and may be absent, which ends in an error signal, a false result or an empty
 * subscription. Muting runs through the shared request helper, whose callback holds the screen
 * weakly, so a late answer finds either a living screen or nothing to do.
 */
#include "chat/screens/settings/KWChatSettingsSupport.h"

#include "chat/KWChatVM.h"
#include "chat/screens/chats/KWChatListChats.h"
#include "chat/screens/chats/KWChatListNavigation.h"
#include "chat/screens/chats/KWChatListStoreChanges.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "store/MoxChat.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWTableView.h"
#include "ui/views/ViewHud.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

void kwRunChatSettingsRequest(const rx::Signal<rx::Unit>& request,
                              std::function<void(const std::optional<platform::Error>&)> done) {
  // The callback sits in shared storage because the three handlers below must use it up together.
  auto once = std::make_shared<std::function<void(const std::optional<platform::Error>&)>>(std::move(done));
  auto tell = [once](const std::optional<platform::Error>& error) {
    // The slot is emptied before the call. A signal that sends a value and then completes calls
    // tell twice, but the second call finds nothing, and so does one made from inside the
    // callback.
    if (auto f = std::exchange(*once, {})) f(error);
  };
  // Every request answers exactly once, so the subscription ends by itself.
  request
      .subscribe([tell](const rx::Unit&) { tell(std::nullopt); },
                 [tell](const platform::Error& error) { tell(error); }, [tell] { tell(std::nullopt); })
      .detach();
}

rx::Signal<rx::Unit> kwChatSettingsUnavailable() {
  // Delivering the failure as a signal lets callers treat it like a request that failed, with the
  // same HUD and refresh.
  return rx::Signal<rx::Unit>::error(KWErrorUtility::wrongSessionError());
}

std::shared_ptr<RZElementsDatasource> kwMakeChatSettingsTable(platform::ui::ViewController& screen,
                                                              std::shared_ptr<KWTableView>& table,
                                                              RZElementsDatasource::BuildBlock build) {
  // The caller's pointer is set before the datasource is created, since the datasource is built on
  // that table.
  table = std::make_shared<KWTableView>(screen.view()->bounds(), platform::ui::TableViewStyle::Plain);
  screen.view()->addSubview(table);
  auto datasource = RZElementsDatasource::create(table, std::move(build));
  datasource->setDefaultSectionHeaderHeight(10);
  datasource->setAutoDeselect(true);
  datasource->setDefaultCellHeight(53);
  return datasource;
}

void kwToggleChatMute(const KWScreenContext& context, platform::ui::ViewController& screen,
                      const KWChatObjectID& chat, bool mute, std::function<void()> refresh) {
  auto request = context.port<KWChatListChats>();
  std::weak_ptr<platform::ui::ViewController> weak = screen.shared_from_this();
  // Shown before the request is subscribed to, because a signal may answer at once and the loading
  // HUD would then appear after it was meant to be hidden.
  hudShowLoadingInView(screen);
  kwRunChatSettingsRequest(
      request ? request->chatMute(chat, mute) : kwChatSettingsUnavailable(),
      [weak, refresh, language = kwLanguageOf(context)](const std::optional<platform::Error>& error) {
        auto self = weak.lock();
        if (!self) return;
        hudHideInView(*self);
        if (error)
          hudShowErrorInView(*self, language->localizedPhrase("hud_action_failed"));
        else
          hudShowSuccessInView(*self, language->localizedPhrase("ky_label_success"));
        // Reached while the screen still exists, as the early return above skips it otherwise.
        if (refresh) refresh();
      });
}

bool kwPushContactPicker(const KWScreenContext& context, platform::ui::ViewController& screen,
                         const KWContactPickerOptions& options, KWContactPickerDone done) {
  auto make = context.port<KWChatListNavigation>();
  auto* nav = screen.navigationController();
  if (!make || !nav) return false;
  auto picker = make->makeContactPicker(options, std::move(done));
  if (!picker) return false;
  nav->pushViewController(picker, true);
  return true;
}

void kwPopContactPicker(platform::ui::ViewController& picker) {
  auto* nav = picker.navigationController();
  // Pops when the picker is on top and does nothing otherwise, so a second call cannot take away
  // the screen beneath it.
  if (nav && nav->topViewController() == &picker) nav->popViewController(true);
}

platform::Subscription kwFollowStoredChat(const KWScreenContext& context,
                                          std::function<std::shared_ptr<KWChatVM>()> chat,
                                          std::function<void()> changed) {
  auto notif = context.port<KWChatListStoreChanges>();
  if (!notif) return {};
  return notif->notifChat().subscribeNext([chat, changed](const KWChatChangeSet& changes) {
    // The chat is asked for at every change, so a screen that has switched to another view model
    // is followed without subscribing again.
    auto vm = chat ? chat() : nullptr;
    if (!vm) return;
    auto record = kwUpdatedRecord(changes, vm->chatID());
    if (!record) return;
    // The view model is updated first, so that the callback reads the new values.
    vm->updateWithChat(MoxChat(record));
    if (changed) changed();
  });
}

}  // namespace tolvan
