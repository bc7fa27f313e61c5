#pragma once
// What the two chat option screens share: their table and element
// datasource, the mute switch's request with its HUDs, the contact picker
// pushed on their navigation, and requests whose outcome is told once.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "chat/screens/chats/KWChatListNavigation.h"
#include "chat/screens/chats/KWPickLimitAlert.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Disposable.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Forward.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "store/KWChatObjectID.h"
#include "store/KWStoreObserver.h"
#include "ui/elements/RZElementsDatasource.h"

namespace tolvan {

class KWChatVM;
class KWTableView;

// Runs the request: `done(nullopt)` at its first value (or when it completes
// without one), `done(error)` when it fails; exactly once either way.
void kwRunChatSettingsRequest(const rx::Signal<rx::Unit>& request,
                              std::function<void(const std::optional<platform::Error>&)> done);

// A request on behalf of a screen that is not there (no hook, no session).
rx::Signal<rx::Unit> kwChatSettingsUnavailable();

// The plain table of an option screen on `screen`'s view, with its element
// datasource (default cell height 53, section headers 10, rows deselected
// after a tap) built by `build`.
std::shared_ptr<RZElementsDatasource> kwMakeChatSettingsTable(platform::ui::ViewController& screen,
                                                              std::shared_ptr<KWTableView>& table,
                                                              RZElementsDatasource::BuildBlock build);

// The mute switch's request: the loading HUD on the screen, then the success
// HUD ("ky_label_success") or the error HUD ("hud_action_failed"), and
// `refresh` either way, so that the switch shows the stored state.
void kwToggleChatMute(const KWScreenContext& context, platform::ui::ViewController& screen,
                      const KWChatObjectID& chat, bool mute, std::function<void()> refresh);

// Pushes a contact picker on the screen's navigation; false when the app has
// none or the screen is in no navigation.
bool kwPushContactPicker(const KWScreenContext& context, platform::ui::ViewController& screen,
                         const KWContactPickerOptions& options, KWContactPickerDone done);

// Pops the picker off its navigation.
void kwPopContactPicker(platform::ui::ViewController& picker);

// The same, with the picker's Done going to the screen's
// contactSelectDidTapDone while the screen lives. Done with nobody picked
// only pops the picker.
template <class Screen>
bool kwPushContactPickerFor(const KWScreenContext& context, Screen& screen,
                            const KWContactPickerOptions& options) {
  auto weak = platform::weakSelf(&screen);
  return kwPushContactPicker(context, screen, options,
                             [weak](platform::ui::ViewController& picker, const std::vector<uint64_t>& ids) {
                               if (ids.empty()) return kwPopContactPicker(picker);
                               if (auto self = weak.lock()) self->contactSelectDidTapDone(picker, ids);
                             });
}

// The updated record of `key` in one entity's store changes, null when the
// changes do not hold one.
template <class Key>
platform::store::ObjectPtr kwUpdatedRecord(const KWStoreChangeSet<Key>& changes, const Key& key) {
  auto it = changes.find(KWStoreChangeKind::Updated);
  if (it == changes.end()) return nullptr;
  auto found = it->second.find(key);
  return found == it->second.end() ? nullptr : found->second;
}

// Follows the stored record of the chat `chat` answers with: the view model
// takes each update of it in, then `changed` runs.
platform::Subscription kwFollowStoredChat(const KWScreenContext& context,
                                          std::function<std::shared_ptr<KWChatVM>()> chat,
                                          std::function<void()> changed);

}  // namespace tolvan
