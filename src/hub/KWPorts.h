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
// there, naming it; a release build logs it and answers null. `find` is for
// the callers that must not stop: a manager looked up by its type on a hub
// that has none of it (a subsystem's tests, a feature left out of the list).
//
// The hub also keeps every manager here, by its own type and by the ports it
// provides (hub/KWManagerRegistry.h); it replaces the session managers' at
// every session, so a reader always finds the session of the moment.

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace tolvan {

// The key of a port: the type of a pointer to it, which names the port even
// where its class is only declared (a manager looked up where its header is
// not included).
template <class Port>
std::type_index kwPortKey() {
  return typeid(Port*);
}

class KWPorts {
 public:
  template <class Port>
  void provide(std::shared_ptr<Port> port) {
    set(kwPortKey<Port>(), std::static_pointer_cast<void>(std::move(port)));
  }

  // The provider of Port; never null in a debug build.
  template <class Port>
  std::shared_ptr<Port> get() const {
    return std::static_pointer_cast<Port>(require(kwPortKey<Port>()));
  }

  // The provider of Port, or null without one.
  template <class Port>
  std::shared_ptr<Port> find() const {
    return std::static_pointer_cast<Port>(lookUp(kwPortKey<Port>()));
  }

  // Whether Port has a provider (a test or a consumer that must not stop).
  template <class Port>
  bool has() const {
    return ports_.count(kwPortKey<Port>()) != 0;
  }

 private:
  friend class KWClientStream;  // its managers' ports, replaced every session
  friend class KWTestHub;       // a test's manager behind its type
  friend class KWManagerDeps;   // a maker's needs
  void set(std::type_index type, std::shared_ptr<void> port);
  void replace(std::type_index type, std::shared_ptr<void> port);
  std::shared_ptr<void> lookUp(std::type_index type) const;
  std::shared_ptr<void> require(std::type_index type) const;

  std::unordered_map<std::type_index, std::shared_ptr<void>> ports_;
};

}  // namespace tolvan
