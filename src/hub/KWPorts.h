#pragma once
// The ports of one hub: small interfaces a consumer declares in its own folder
// (chat/screens/KWMessageListSource.h, live/pip/KWTVChannelVODDetailSource.h)
// and a feature's module provides (KWFeature::install). One provider per
// interface, found by its type. Each hub has its own, so two hubs side by
// side (two accounts in one test) never read each other's.
//
//   context.ports.provide<KWTVChannelVODDetailSource>(source);   // the provider
//   auto source = ports.get<KWTVChannelVODDetailSource>();        // the consumer
//
// A port asked for and never provided is a wiring fault: a debug build stops
// there, naming it; a release build logs it and answers null.

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace tolvan {

class KWPorts {
 public:
  template <class Port>
  void provide(std::shared_ptr<Port> port) {
    set(typeid(Port), std::static_pointer_cast<void>(std::move(port)));
  }

  // The provider of Port; never null in a debug build.
  template <class Port>
  std::shared_ptr<Port> get() const {
    return std::static_pointer_cast<Port>(require(typeid(Port)));
  }

  // Whether Port has a provider (a test or a consumer that must not stop).
  template <class Port>
  bool has() const {
    return ports_.count(std::type_index(typeid(Port))) != 0;
  }

 private:
  void set(const std::type_info& type, std::shared_ptr<void> port);
  std::shared_ptr<void> require(const std::type_info& type) const;

  std::unordered_map<std::type_index, std::shared_ptr<void>> ports_;
};

}  // namespace tolvan
