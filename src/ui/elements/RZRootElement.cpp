/*
 * Keeps the sections of an element tree and turns the table's flat row numbers into elements.
 * setSections links sections, rows and children to the tree and records the open rows in active_,
 * as sorted row numbers under each section index. numberOfRowsInSection and elementAtIndexPath
 * both read that record, so it must match the rows for count and lookup to agree;
 * registerActiveElement and unregisterActiveElement adjust it.
 */
#include "ui/elements/RZRootElement.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>

#include "ui/elements/RZSectionElement.h"
#include "util/KWLog.h"

namespace tolvan {

using platform::ui::IndexPath;

void RZRootElement::setSections(Sections sections) {
  // The old row numbers mean nothing for the new sections; the loop below registers open rows
  // afresh.
  active_.clear();
  sections_ = std::move(sections);
  auto self = platform::sharedSelf(this);
  setRootElement(self);
  for (size_t i = 0; i < sections_.size(); ++i) {
    const auto& section = sections_[i];
    section->setRootElement(self);
    section->setSectionIndex(i);
    const auto& rows = section->rows();
    for (size_t j = 0; j < rows.size(); ++j) {
      const auto& row = rows[j];
      row->setSectionElement(section);
      row->setRootElement(self);
      row->setRowIndexInSection(j);
      if (row->isChildrenActive()) registerActiveElement(j, i);
      for (const auto& child : row->children()) {
        child->setSectionElement(section);
        child->setRootElement(self);
      }
    }
  }
}

std::shared_ptr<RZSectionElement> RZRootElement::section(int64_t index) const {
  if (index < 0 || index >= numberOfSections()) return nullptr;
  return sections_[static_cast<size_t>(index)];
}

const RZSectionElement* RZRootElement::sectionAt(int64_t index) const {
  if (index < 0 || index >= numberOfSections()) return nullptr;
  return sections_[static_cast<size_t>(index)].get();
}

int64_t RZRootElement::numberOfRowsInSection(int64_t index) const {
  const auto* s = sectionAt(index);
  if (!s) return 0;
  auto count = static_cast<int64_t>(s->rows().size());
  auto it = active_.find(static_cast<uint64_t>(index));
  if (it == active_.end()) return count;
  // With 4 rows, row 1 open on 2 children and row 3 on 1 child, the count is 4 + 2 + 1 = 7.
  for (auto row : it->second) {
    if (row < s->rows().size()) count += static_cast<int64_t>(s->rows()[row]->children().size());
  }
  return count;
}

std::shared_ptr<RZElement> RZRootElement::elementAtIndexPath(const IndexPath& ip) const {
  // Asked for every row at each reload: no owning copies on the way.
  const auto* s = sectionAt(ip.section);
  if (!s || ip.row < 0) return nullptr;
  const auto& rows = s->rows();
  auto rowAt = [&](int64_t i) -> std::shared_ptr<RZElement> {
    if (i < 0 || i >= static_cast<int64_t>(rows.size())) return nullptr;
    return rows[static_cast<size_t>(i)];
  };
  const int64_t r = ip.row;
  auto it = active_.find(static_cast<uint64_t>(ip.section));
  // Nothing is shifted up to and including the first open row. The empty() test comes before
  // front() because unregistering can leave an empty list behind.
  if (it == active_.end() || it->second.empty() || r <= static_cast<int64_t>(it->second.front()))
    return rowAt(r);
  int64_t offset = 0;
  // Here e numbers top rows, r numbers shown rows and offset sums the children already passed. In
  // a section of 4 rows, with row 1 open on 2 children and row 3 on 1 child, r = 3 falls within v
  // = 1 plus 2 and gives child 1; r = 4 moves on with offset 2, is below v = 5 and gives row 2.
  for (auto e : it->second) {
    const auto expanded = rowAt(static_cast<int64_t>(e));
    if (!expanded) break;
    const int64_t v = static_cast<int64_t>(e) + offset;
    const auto kids = static_cast<int64_t>(expanded->children().size());
    if (r < v) return rowAt(r - offset);
    if (r == v) return expanded;
    if (r <= v + kids) return expanded->children()[static_cast<size_t>(r - v - 1)];
    offset += kids;
  }
  return rowAt(r - offset);
}

std::optional<std::string> RZRootElement::titleForHeaderInSection(int64_t index) const {
  auto s = section(index);
  return s ? s->headerText() : std::nullopt;
}

std::optional<std::string> RZRootElement::titleForFooterInSection(int64_t index) const {
  auto s = section(index);
  return s ? s->footerText() : std::nullopt;
}

void RZRootElement::registerActiveElement(uint64_t row, uint64_t section) {
  auto& set = active_[section];
  // The list stays sorted, which the walk in elementAtIndexPath relies on, and free of duplicates,
  // which would count the same children twice.
  auto at = std::lower_bound(set.begin(), set.end(), row);
  if (at != set.end() && *at == row) return;
  set.insert(at, row);
}

void RZRootElement::unregisterActiveElement(uint64_t row, uint64_t section) {
  auto it = active_.find(section);
  if (it == active_.end()) return;
  auto& set = it->second;
  set.erase(std::remove(set.begin(), set.end(), row), set.end());
}

std::shared_ptr<RZElement> RZRootElement::elementForKey(const std::string& key) const {
  for (const auto& s : sections_) {
    // The first match in section order wins.
    if (auto hit = s->elementForKey(key)) return hit;
  }
  KWLog::KWLogInfoSelf(KWLogSource::instance(className(), this), "elementForKey:", KWLogLevelInfo,
                       "No element with key found:%@", key);
  return nullptr;
}

std::shared_ptr<RZElement> RZRootElement::copy() const {
  auto c = std::make_shared<RZRootElement>();
  Sections copies;
  copies.reserve(sections_.size());
  for (const auto& s : sections_) copies.push_back(std::static_pointer_cast<RZSectionElement>(s->copy()));
  // Links the copied sections to the new root, not to this one, and registers the rows that are
  // open in the copies.
  c->setSections(std::move(copies));
  return c;
}

}  // namespace tolvan
