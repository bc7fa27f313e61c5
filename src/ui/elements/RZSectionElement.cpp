/*
 * Holds the top-level rows of a section and keeps their root links in step with its own. setRows
 * is where rows get the section's root, and both create and copy fill their new section through
 * it. moveRows reorders the same row objects, so it sets no links again.
 */
#include "ui/elements/RZSectionElement.h"

#include <algorithm>

namespace tolvan {

// Stores the rows without giving them a root; create goes through setRows instead.
RZSectionElement::RZSectionElement(Elements rows) : rows_(std::move(rows)) {}

std::shared_ptr<RZSectionElement> RZSectionElement::create(Elements rows) {
  auto s = std::make_shared<RZSectionElement>();
  s->setRows(std::move(rows));
  return s;
}

void RZSectionElement::setRows(Elements rows) {
  rows_ = std::move(rows);
  auto root = rootElement();
  for (const auto& row : rows_) row->setRootElement(root);
}

bool RZSectionElement::moveRows(const std::vector<std::pair<size_t, size_t>>& fromTo) {
  const size_t n = rows_.size();
  std::vector<bool> from(n), to(n);
  for (const auto& [f, t] : fromTo) {
    // All pairs are checked before the first row is taken out, so a refusal leaves rows_ as it
    // was.
    if (f >= n || t >= n || from[f] || to[t]) return false;
    from[f] = true;
    to[t] = true;
  }
  // Out last place first, so the places still to take hold; then in at
  // their final places in ascending order, each landing where it stays.
  auto order = fromTo;
  // With rows A B C D and pairs (0,2) and (3,0), D and then A come out, leaving B C; D goes in at
  // 0 and A at 2, which gives D B A C.
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::pair<size_t, std::shared_ptr<RZElement>>> taken;
  taken.reserve(order.size());
  for (const auto& [f, t] : order) {
    taken.emplace_back(t, std::move(rows_[f]));
    rows_.erase(rows_.begin() + std::ptrdiff_t(f));
  }
  std::sort(taken.begin(), taken.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [t, row] : taken) rows_.insert(rows_.begin() + std::ptrdiff_t(t), std::move(row));
  return true;
}

std::shared_ptr<RZElement> RZSectionElement::elementForKey(const std::string& key) const {
  for (const auto& row : rows_) {
    if (row->key() == key) return row;
    for (const auto& child : row->children()) {
      if (child->key() == key) return child;
    }
  }
  return nullptr;
}

// The new section has no root yet, so setRows gives the copied rows a null one; its index stays 0
// until set.
std::shared_ptr<RZElement> RZSectionElement::copy() const {
  auto c = std::make_shared<RZSectionElement>();
  Elements rows;
  rows.reserve(rows_.size());
  for (const auto& row : rows_) rows.push_back(row->copy());
  c->setRows(std::move(rows));
  c->footerText_ = footerText_;
  c->headerText_ = headerText_;
  c->footerView_ = footerView_;
  c->headerView_ = headerView_;
  c->sectionColor_ = sectionColor_;
  return c;
}

}  // namespace tolvan
