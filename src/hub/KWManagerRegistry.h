#pragma once
// The managers of one hub, as each feature's module registers its own
// (KWFeature::addManagers): the maker, whether the manager lives as long as
// the hub or is made again for every session, the ports it needs at
// construction and the ports it provides. The hub works out the order from
// the needs (a provider is made, joins the bus and is told of the session
// before its consumers), makes each manager with references to what it
// needs, and offers every manager by its type (`hub.manager<T>()`) and every
// port it provides (`hub.ports()`), so nothing below the features names one.
//
//   managers.session<KWPrizeManager>("KWPrizeManager")
//       .needs<KWSessionKeys>()
//       .uses<KWRecentGames>()
//       .provides<KWPrizeSource>()
//       .make([](const KWManagerDeps& deps) {
//         return KWManager::make<KWPrizeManager>(deps.hub(), deps.port<KWSessionKeys>(),
//                                                deps.port<KWRecentGames>());
//       });
//
// A manager without a maker is made with the hub alone. `uses` is a need
// whose provider may be left out of the app (its feature off the list). A lasting manager
// never holds a session provider: it `follows` the port and reads it through
// KWCurrent, which answers the provider of the session of the moment. A
// need that no manager provides, a port two managers provide, and a circle
// of needs stop the start, naming the managers (KWManagerPlan::fault).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "hub/KWPorts.h"

namespace tolvan {

class KWClientStream;
class KWManager;
class KWManagerDeps;

// A session provider as a lasting consumer holds it: the provider of the
// session of the moment, null between sessions and once the hub is gone.
template <class Port>
class KWCurrent {
 public:
  KWCurrent() = default;
  explicit KWCurrent(std::weak_ptr<const KWPorts> ports) : ports_(std::move(ports)) {}
  std::shared_ptr<Port> get() const {
    auto ports = ports_.lock();
    return ports ? ports->find<Port>() : nullptr;
  }

 private:
  std::weak_ptr<const KWPorts> ports_;
};

struct KWManagerRegistration {
  using Object = std::shared_ptr<void>;
  struct Provision {
    std::type_index port;
    Object (*cast)(const Object& manager);  // the manager as that port
  };

  std::string className;
  std::type_index type;
  bool session = false;
  // In the hub's manager lists (its announcements, the survivors' check); a
  // plain object beside the bus is not.
  bool listed = true;
  std::vector<std::type_index> needs;    // made before it, handed to its maker
  std::vector<std::type_index> uses;     // the same, where the provider may be missing
  std::vector<std::type_index> follows;  // read later through KWCurrent
  std::vector<Provision> provides;       // its own type first
  std::function<Object(const KWManagerDeps&)> make;
  std::shared_ptr<KWManager> (*asManager)(const Object& object) = nullptr;
  size_t index = 0;  // registration order: the order among managers that need nothing of each other
};

// What a maker is handed: the hub and the providers of the ports its
// registration needs (a port it did not declare stops a debug build).
class KWManagerDeps {
 public:
  KWManagerDeps(KWClientStream& hub, const KWManagerRegistration& registration,
                std::shared_ptr<const KWPorts> ports)
      : hub_(hub), registration_(registration), ports_(std::move(ports)) {}

  KWClientStream& hub() const { return hub_; }
  template <class Port>
  std::shared_ptr<Port> port() const {
    return std::static_pointer_cast<Port>(need(kwPortKey<Port>()));
  }
  template <class Port>
  KWCurrent<Port> current() const {
    checkFollows(kwPortKey<Port>());
    return KWCurrent<Port>(ports_);
  }

 private:
  std::shared_ptr<void> need(std::type_index port) const;
  void checkFollows(std::type_index port) const;

  KWClientStream& hub_;
  const KWManagerRegistration& registration_;
  std::shared_ptr<const KWPorts> ports_;
};

// The order the hub makes its managers in: the lasting ones, then the
// session ones, each after the providers it needs and otherwise in the order
// they were registered. `fault` says why the start must stop.
struct KWManagerPlan {
  std::vector<const KWManagerRegistration*> lasting;
  std::vector<const KWManagerRegistration*> session;
  std::optional<std::string> fault;
};

class KWManagerRegistry {
 public:
  template <class T>
  class Entry {
   public:
    Entry(KWManagerRegistry& registry, size_t index) : registry_(registry), index_(index) {}
    template <class... Ports>
    Entry& needs() {
      (registration().needs.push_back(kwPortKey<Ports>()), ...);
      return *this;
    }
    // Like needs, where the provider may be left out of the app (a feature
    // off the list): made after it when it is there, handed null when not.
    template <class... Ports>
    Entry& uses() {
      (registration().uses.push_back(kwPortKey<Ports>()), ...);
      return *this;
    }
    template <class... Ports>
    Entry& follows() {
      (registration().follows.push_back(kwPortKey<Ports>()), ...);
      return *this;
    }
    template <class... Ports>
    Entry& provides() {
      static_assert((std::is_base_of_v<Ports, T> && ...), "a manager provides only ports it implements");
      (registration().provides.push_back({kwPortKey<Ports>(), &asPort<Ports>}), ...);
      return *this;
    }
    Entry& unlisted() {
      registration().listed = false;
      return *this;
    }
    Entry& make(std::function<std::shared_ptr<T>(const KWManagerDeps&)> maker) {
      registration().make =
          [maker = std::move(maker)](const KWManagerDeps& deps) -> KWManagerRegistration::Object {
        return maker(deps);
      };
      return *this;
    }

   private:
    template <class Port>
    static KWManagerRegistration::Object asPort(const KWManagerRegistration::Object& manager) {
      return std::shared_ptr<Port>(std::static_pointer_cast<T>(manager));
    }
    KWManagerRegistration& registration() { return registry_.registrations_[index_]; }

    KWManagerRegistry& registry_;
    size_t index_;
  };

  // A manager that lives as long as the hub.
  template <class T>
  Entry<T> lasting(std::string className) {
    return add<T>(std::move(className), false);
  }
  // A manager made again for every session (a sign-in, a sign-out, a guest).
  template <class T>
  Entry<T> session(std::string className) {
    return add<T>(std::move(className), true);
  }

  const std::vector<KWManagerRegistration>& registrations() const { return registrations_; }
  KWManagerPlan plan() const;

 private:
  template <class T>
  Entry<T> add(std::string className, bool session);
  template <class T>
  static KWManagerRegistration::Object makeWithHubAlone(const KWManagerDeps& deps);
  template <class T>
  static std::shared_ptr<KWManager> managerOf(const KWManagerRegistration::Object& object);
  static KWManagerRegistration::Object selfCast(const KWManagerRegistration::Object& object) {
    return object;
  }
  // KWManager::make without naming KWManager.h here: joins the bus, then
  // starts the manager (where it subscribes).
  static void joinBus(KWManager& manager);

  std::vector<KWManagerRegistration> registrations_;
};

// --- Implementation --------------------------------------------------------

template <class T>
KWManagerRegistry::Entry<T> KWManagerRegistry::add(std::string className, bool session) {
  KWManagerRegistration registration{std::move(className), kwPortKey<T>()};
  registration.session = session;
  registration.provides.push_back({kwPortKey<T>(), &selfCast});
  registration.make = &makeWithHubAlone<T>;
  registration.asManager = &managerOf<T>;
  registration.index = registrations_.size();
  registrations_.push_back(std::move(registration));
  return Entry<T>(*this, registrations_.size() - 1);
}

template <class T>
KWManagerRegistration::Object KWManagerRegistry::makeWithHubAlone(const KWManagerDeps& deps) {
  if constexpr (!std::is_constructible_v<T, KWClientStream&>) {
    return nullptr;  // it needs more than the hub and was given no maker: the hub stops
  } else {
    auto object = std::make_shared<T>(deps.hub());
    if constexpr (std::is_base_of_v<KWManager, T>) joinBus(*object);
    return object;
  }
}

template <class T>
std::shared_ptr<KWManager> KWManagerRegistry::managerOf(const KWManagerRegistration::Object& object) {
  if constexpr (std::is_base_of_v<KWManager, T>)
    return std::static_pointer_cast<T>(object);
  else
    return nullptr;
}

}  // namespace tolvan
