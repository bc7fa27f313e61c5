#pragma once
// How the hub makes the managers of its table (hub/KWManagerTable.h) that
// need more than the hub at construction: each feature's module adds the
// makers of its own rows (KWFeature::addManagerMakers) before the hub makes
// any manager; a row without a maker is made with the hub alone. Session
// managers are made again with the same maker at every session.
//
//   makers.add<KWZeltManager>([](KWClientStream& hub) {
//     return KWManager::make<KWZeltManager>(hub, hooksFor(hub));
//   });

#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace tolvan {

class KWClientStream;

class KWManagerMakers {
 public:
  template <class Manager>
  using Maker = std::function<std::shared_ptr<Manager>(KWClientStream& hub)>;

  template <class Manager>
  void add(Maker<Manager> maker) {
    set(typeid(Manager),
        [maker = std::move(maker)](KWClientStream& hub) -> std::shared_ptr<void> { return maker(hub); });
  }

  // The manager its feature's maker makes, or null when its row has none.
  template <class Manager>
  std::shared_ptr<Manager> make(KWClientStream& hub) const {
    auto it = makers_.find(std::type_index(typeid(Manager)));
    if (it == makers_.end()) return nullptr;
    return std::static_pointer_cast<Manager>(it->second(hub));
  }

 private:
  using ErasedMaker = std::function<std::shared_ptr<void>(KWClientStream&)>;
  void set(const std::type_info& type, ErasedMaker maker);

  std::unordered_map<std::type_index, ErasedMaker> makers_;
};

}  // namespace tolvan
