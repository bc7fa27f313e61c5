#pragma once
// The root of an element table: its sections, the links of every row to
// its section and root, and per section the ordered set of expanded rows,
// from which visible rows map to rows and children.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/elements/RZElement.h"

namespace tolvan {

class RZSectionElement;

class RZRootElement : public RZElement {
 public:
  using Sections = std::vector<std::shared_ptr<RZSectionElement>>;

  RZRootElement() = default;
  std::string className() const override { return "RZRootElement"; }

  const Sections& sections() const { return sections_; }
  // Links every section, row and child, and rebuilds the expanded sets
  // from the rows' flags.
  void setSections(Sections sections);
  int64_t numberOfSections() const { return static_cast<int64_t>(sections_.size()); }
  // The section's rows plus the children of its expanded rows.
  int64_t numberOfRowsInSection(int64_t section) const;
  // Null for a path outside the tree.
  std::shared_ptr<RZElement> elementAtIndexPath(const platform::ui::IndexPath& ip) const;
  std::optional<std::string> titleForHeaderInSection(int64_t section) const;
  std::optional<std::string> titleForFooterInSection(int64_t section) const;
  void registerActiveElement(uint64_t row, uint64_t section);
  void unregisterActiveElement(uint64_t row, uint64_t section);
  // Logs the key and answers null when no row has it.
  std::shared_ptr<RZElement> elementForKey(const std::string& key) const;
  // Expanded row indexes by section, ascending.
  const std::map<uint64_t, std::vector<uint64_t>>& elementWithActiveChildren() const { return active_; }

  // A new root given copies of the sections (links and sets rebuilt).
  std::shared_ptr<RZElement> copy() const override;

 private:
  std::shared_ptr<RZSectionElement> section(int64_t index) const;
  const RZSectionElement* sectionAt(int64_t index) const;

  Sections sections_;
  std::map<uint64_t, std::vector<uint64_t>> active_;
};

}  // namespace tolvan
