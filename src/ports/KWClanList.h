#pragma once
// The signed-in user's clans as the features below the clans read them (the
// chats list and a conversation name a clan; the contacts list its clans):
// the clan by id, the list, a search and each change a refresh makes. The
// session's clan manager (clans/KWClanManager) implements it and the clans'
// module provides it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWClanVM;

class KWClanList {
 public:
  virtual ~KWClanList() = default;
  // Null for a clan the user is not in.
  virtual std::shared_ptr<KWClanVM> clanForClanID(uint64_t clanID) const = 0;
  virtual std::vector<std::shared_ptr<KWClanVM>> clanArr() const = 0;
  // The clans whose display name matches, descending.
  virtual std::vector<std::shared_ptr<KWClanVM>> clanVMArrWithSearchString(const std::string& text) const = 0;
  virtual rx::Signal<rx::Unit> didUpdateClanList() const = 0;
};

}  // namespace tolvan
