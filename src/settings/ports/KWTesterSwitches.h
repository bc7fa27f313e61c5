#pragma once
// The testers' switches a feature adds to the internal settings screen: a
// group under its title, each switch a title and its key among the
// testers' settings (util/KWInternalSettings: read with `switchForKey`,
// closed outside a tester configuration). The screen lists the groups of
// its hub after its own server and landing groups, in the order the
// features were installed; a feature left out of the app adds none.
//
//   KWTesterSwitches::of(context.ports)->add("Prizes", {{"Skip the check", "KWPrizesSkipCheckKey"}});

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hub/KWPorts.h"

namespace tolvan {

class KWTesterSwitches {
 public:
  struct Switch {
    std::string title;
    std::string key;
  };
  struct Group {
    std::string title;
    std::vector<Switch> switches;
  };

  // The hub's switches, made with the first feature that adds a group or
  // the first screen that asks.
  static std::shared_ptr<KWTesterSwitches> of(KWPorts& ports) {
    if (auto switches = ports.find<KWTesterSwitches>()) return switches;
    auto switches = std::make_shared<KWTesterSwitches>();
    ports.provide<KWTesterSwitches>(switches);
    return switches;
  }

  void add(std::string title, std::vector<Switch> switches) {
    groups_.push_back({std::move(title), std::move(switches)});
  }
  const std::vector<Group>& groups() const { return groups_; }

 private:
  std::vector<Group> groups_;
};

}  // namespace tolvan
