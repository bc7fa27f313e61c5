#pragma once
// The entries features add to screens of other features: a row of the Me
// tab, an entry of the choose-game list. The screen names none of them: it
// lists what its hub holds for its place, in the order the features were
// installed, so a feature left out of the app adds nothing and leaves no
// row behind. Each feature adds its own entries when it installs
// (`KWFeatureEntries::of(context.ports).add(...)`), and a section it draws
// its own way (`addSection`: the payments' balance under the Me tab's
// profile) the same way.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hub/KWPorts.h"
#include "rx/Signal.h"

namespace tolvan {

class RZElement;

class KWFeatureEntry {
 public:
  enum class Place { MeTab, ChooseGame };

  virtual ~KWFeatureEntry() = default;
  // The phrase key of the row's title, its icon's image name and the row's
  // key (what a person's driver and the tests find it by).
  virtual std::string titleKey() const = 0;
  virtual std::string imageName() const = 0;
  virtual std::string key() const = 0;
  // The red dot the row shows (the red-dot manager's id); empty for none.
  virtual std::string redDotID() const { return {}; }
  // Whether the row shows now (`force`: asked anew rather than from a
  // cache): one value, computed on subscription, delivered on the main loop.
  virtual rx::Signal<bool> shown(bool force) = 0;
  // The row's tap.
  virtual void open() = 0;
};

// A section a feature draws on another feature's screen with an element of
// its own. The screen asks at every reload, so the section follows the
// session: null while the feature has nothing to show there.
class KWFeatureSection {
 public:
  enum class Place { MeTabUnderProfile };

  virtual ~KWFeatureSection() = default;
  virtual std::shared_ptr<RZElement> element() = 0;
};

class KWFeatureEntries {
 public:
  // The hub's entries, made with the first feature that adds one or the
  // first screen that asks.
  static std::shared_ptr<KWFeatureEntries> of(KWPorts& ports) {
    if (auto entries = ports.find<KWFeatureEntries>()) return entries;
    auto entries = std::make_shared<KWFeatureEntries>();
    ports.provide<KWFeatureEntries>(entries);
    return entries;
  }

  void add(KWFeatureEntry::Place place, std::shared_ptr<KWFeatureEntry> entry) {
    if (entry) entries_.emplace_back(place, std::move(entry));
  }

  void addSection(KWFeatureSection::Place place, std::shared_ptr<KWFeatureSection> section) {
    if (section) sections_.emplace_back(place, std::move(section));
  }

  std::vector<std::shared_ptr<KWFeatureEntry>> at(KWFeatureEntry::Place place) const {
    std::vector<std::shared_ptr<KWFeatureEntry>> out;
    for (const auto& [where, entry] : entries_)
      if (where == place) out.push_back(entry);
    return out;
  }

  std::vector<std::shared_ptr<KWFeatureSection>> sectionsAt(KWFeatureSection::Place place) const {
    std::vector<std::shared_ptr<KWFeatureSection>> out;
    for (const auto& [where, section] : sections_)
      if (where == place) out.push_back(section);
    return out;
  }

 private:
  std::vector<std::pair<KWFeatureEntry::Place, std::shared_ptr<KWFeatureEntry>>> entries_;
  std::vector<std::pair<KWFeatureSection::Place, std::shared_ptr<KWFeatureSection>>> sections_;
};

}  // namespace tolvan
