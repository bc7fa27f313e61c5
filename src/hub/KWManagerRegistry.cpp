#include "hub/KWManagerRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string_view>

#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "platform/foundation/DebugChecks.h"

namespace tolvan {
namespace {

std::string portName(std::type_index type) {
  int status = 0;
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : type.name();
  std::free(readable);
  if (name.ends_with("*")) name.pop_back();  // a port's key is a pointer to it (kwPortKey)
  for (const std::string_view scope : {"tolvan::", "(anonymous namespace)::"})
    if (name.starts_with(scope)) name.erase(0, scope.size());
  return name;
}

bool lists(const std::vector<std::type_index>& ports, std::type_index port) {
  return std::find(ports.begin(), ports.end(), port) != ports.end();
}

}  // namespace

void KWManagerRegistry::joinBus(KWManager& manager) {
  manager.stream().multicastDelegate().addDelegate(manager.shared_from_this(), rx::Scheduler::main());
  manager.start();
}

std::shared_ptr<void> KWManagerDeps::need(std::type_index port) const {
  TOLVAN_DEBUG_CHECK(lists(registration_.needs, port) || lists(registration_.uses, port),
                     "a maker asks for a port its registration does not need (add it to needs<...>)");
  return ports_ ? ports_->lookUp(port) : nullptr;
}

void KWManagerDeps::checkFollows(std::type_index port) const {
  TOLVAN_DEBUG_CHECK(lists(registration_.follows, port),
                     "a maker follows a port its registration does not follow (add it to follows<...>)");
}

KWManagerPlan KWManagerRegistry::plan() const {
  KWManagerPlan plan;
  std::vector<std::string> faults;
  // Which registration provides each port.
  std::map<std::type_index, size_t> provider;
  for (const auto& r : registrations_) {
    for (const auto& p : r.provides) {
      auto [it, fresh] = provider.emplace(p.port, r.index);
      if (!fresh)
        faults.push_back(registrations_[it->second].className + " and " + r.className + " both provide " +
                         portName(p.port));
    }
  }
  // Each registration's providers among the managers of its own kind; a
  // lasting one is made before every session one anyway.
  std::vector<std::vector<size_t>> before(registrations_.size());
  for (const auto& r : registrations_) {
    for (const auto& need : r.needs) {
      auto it = provider.find(need);
      if (it == provider.end()) {
        faults.push_back(r.className + " needs " + portName(need) + ", which no manager provides");
        continue;
      }
      const auto& p = registrations_[it->second];
      if (p.index == r.index) {
        faults.push_back(r.className + " needs " + portName(need) + ", which it provides itself");
      } else if (p.session && !r.session) {
        faults.push_back(r.className + " lives as long as the hub but needs " + portName(need) +
                         " of the session manager " + p.className + ": follow it (follows<...>) instead");
      } else if (p.session == r.session) {
        before[r.index].push_back(p.index);
      }
    }
    for (const auto& use : r.uses) {
      auto it = provider.find(use);
      if (it == provider.end()) continue;  // its feature is off the list
      const auto& p = registrations_[it->second];
      if (p.index == r.index || (p.session && !r.session))
        faults.push_back(r.className + " uses " + portName(use) + " of " + p.className +
                         ", which it cannot be made after");
      else if (p.session == r.session)
        before[r.index].push_back(p.index);
    }
  }
  // Kahn's order, the earliest registration first among the ready ones.
  for (bool session : {false, true}) {
    std::set<size_t> left;
    for (const auto& r : registrations_)
      if (r.session == session) left.insert(r.index);
    auto& order = session ? plan.session : plan.lasting;
    while (!left.empty()) {
      auto ready = std::find_if(left.begin(), left.end(), [&](size_t i) {
        return std::none_of(before[i].begin(), before[i].end(), [&](size_t p) { return left.count(p) != 0; });
      });
      if (ready == left.end()) {
        // A circle: walk the needs that are still open until one repeats.
        std::vector<size_t> walk{*left.begin()};
        while (true) {
          const size_t at = walk.back();
          const size_t next = *std::find_if(before[at].begin(), before[at].end(),
                                            [&](size_t p) { return left.count(p) != 0; });
          auto seen = std::find(walk.begin(), walk.end(), next);
          if (seen != walk.end()) {
            std::string circle;
            for (auto it = seen; it != walk.end(); ++it) circle += registrations_[*it].className + " needs ";
            circle += registrations_[next].className;
            faults.push_back("a circle of managers: " + circle);
            break;
          }
          walk.push_back(next);
        }
        break;
      }
      order.push_back(&registrations_[*ready]);
      left.erase(ready);
    }
  }
  if (!faults.empty()) {
    std::string all;
    for (const auto& f : faults) all += (all.empty() ? "" : "; ") + f;
    plan.fault = all;
  }
  return plan;
}

}  // namespace tolvan
