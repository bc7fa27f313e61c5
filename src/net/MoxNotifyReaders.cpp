/*
 * Keeps the callbacks for each command in registration order and calls them when a packet arrives.
 * A token names each registration, so its disposable removes exactly that one, and the weak alive_
 * pointer lets a disposable outlive this object.
 */
#include "net/MoxNotifyReaders.h"

#include <algorithm>

namespace tolvan {

platform::Disposable MoxNotifyReaders::add(std::uint32_t command, Reader reader) {
  const std::uint64_t token = nextToken_++;
  // Held by shared pointer so that dispatch's copy keeps a reader alive while it removes itself.
  readers_[command].push_back({token, std::make_shared<Reader>(std::move(reader))});
  std::weak_ptr<bool> alive = alive_;
  return platform::Disposable::action([this, alive, command, token] {
    if (alive.expired()) return;  // the readers went first
    auto it = readers_.find(command);
    if (it == readers_.end()) return;
    auto& list = it->second;
    list.erase(
        std::remove_if(list.begin(), list.end(), [token](const Registered& r) { return r.token == token; }),
        list.end());
    // hasReader and dispatch take a present key to mean a reader, so no empty list stays.
    if (list.empty()) readers_.erase(it);
  });
}

bool MoxNotifyReaders::hasReader(std::uint32_t command) const {
  return readers_.count(command) > 0;
}

bool MoxNotifyReaders::dispatch(std::uint32_t command, const std::shared_ptr<MoxTCPPacket>& packet) const {
  auto it = readers_.find(command);
  if (it == readers_.end()) return false;
  // A copy: a reader may remove itself or another while the packet is handed on.
  std::vector<Registered> readers = it->second;
  for (const auto& r : readers) {
    // Looked up again each round, as the previous reader may have changed the map; one added
    // meanwhile misses this packet.
    auto now = readers_.find(command);
    if (now == readers_.end()) break;
    const bool stillThere = std::any_of(now->second.begin(), now->second.end(),
                                        [&](const Registered& x) { return x.token == r.token; });
    if (stillThere) (*r.reader)(packet);
  }
  return true;
}

}  // namespace tolvan
