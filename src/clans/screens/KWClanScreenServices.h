#pragma once
// What the clan chat's options ask of the layers around them: the clan list
// and its changes, the users the store knows (one view model per id), and
// the clan's member list.
// The app's clan hooks make them over one hub and hand them to the options
// screen when they make it; tests hand their own. Each is required: a debug
// build stops at the making of a screen handed one without it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Forward.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "store/KWStoreObserver.h"

namespace tolvan {

class KWClanVM;
class KWUserVM;

struct KWClanScreenServices {
  using UserPtr = std::shared_ptr<KWUserVM>;
  using Users = std::vector<UserPtr>;
  using IDs = std::vector<uint64_t>;

  std::function<std::shared_ptr<KWClanVM>(uint64_t clanID)> clanForClanID;
  std::function<rx::Signal<rx::Unit>()> didUpdateClanList;
  // The store's users of these ids (unknown ones left out), in the store's order.
  std::function<Users(const IDs&)> userVMsForUserIDs;
  // The store's user changes, which the member grid's avatars follow.
  std::function<rx::Signal<KWIDChangeSet>()> notifUser;
  // The member list of the clan (the members row's tap).
  std::function<std::shared_ptr<platform::ui::ViewController>(const std::shared_ptr<KWClanVM>&)>
      makeClanMemberList;
};

}  // namespace tolvan
