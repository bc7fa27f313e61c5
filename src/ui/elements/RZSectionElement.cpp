#include "ui/elements/RZSectionElement.h"

namespace tolvan {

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

std::shared_ptr<RZElement> RZSectionElement::elementForKey(const std::string& key) const {
  for (const auto& row : rows_) {
    if (row->key() == key) return row;
    for (const auto& child : row->children()) {
      if (child->key() == key) return child;
    }
  }
  return nullptr;
}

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
