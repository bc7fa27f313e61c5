#pragma once
// A section of an element table: its top-level rows in display order, its
// titles, header and footer views or fixed heights, and the colour of the
// empty header and footer views made when it has none.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/elements/RZElement.h"

namespace tolvan {

class RZSectionElement : public RZElement {
 public:
  RZSectionElement() = default;
  explicit RZSectionElement(Elements rows);
  static std::shared_ptr<RZSectionElement> create(Elements rows);
  std::string className() const override { return "RZSectionElement"; }

  uint64_t sectionIndex() const { return sectionIndex_; }
  void setSectionIndex(uint64_t i) { sectionIndex_ = i; }
  const Elements& rows() const { return rows_; }
  // Every row takes the section's root (null until the section has one).
  void setRows(Elements rows);
  // Moves rows of this section: each (from, to) takes the row now at `from`
  // to its final place `to`, and the rows that stay keep their order. The
  // rows keep their root, and the rows that stay are neither copied nor
  // touched (a long list moving one row to its top). False, changing
  // nothing, for a place out of range or named twice.
  bool moveRows(const std::vector<std::pair<size_t, size_t>>& fromTo);
  // The first row (or child of a row, before the next row) with the key.
  std::shared_ptr<RZElement> elementForKey(const std::string& key) const;

  const std::optional<std::string>& footerText() const { return footerText_; }
  void setFooterText(std::optional<std::string> t) { footerText_ = std::move(t); }
  const std::optional<std::string>& headerText() const { return headerText_; }
  void setHeaderText(std::optional<std::string> t) { headerText_ = std::move(t); }
  const std::shared_ptr<platform::ui::View>& footerView() const { return footerView_; }
  void setFooterView(std::shared_ptr<platform::ui::View> v) { footerView_ = std::move(v); }
  const std::shared_ptr<platform::ui::View>& headerView() const { return headerView_; }
  void setHeaderView(std::shared_ptr<platform::ui::View> v) { headerView_ = std::move(v); }
  const std::optional<double>& headerHeight() const { return headerHeight_; }
  void setHeaderHeight(std::optional<double> h) { headerHeight_ = h; }
  const std::optional<double>& footerHeight() const { return footerHeight_; }
  void setFooterHeight(std::optional<double> h) { footerHeight_ = h; }
  const std::optional<platform::ui::Color>& sectionColor() const { return sectionColor_; }
  void setSectionColor(std::optional<platform::ui::Color> c) { sectionColor_ = std::move(c); }

  // Rows deep-copied, titles, the same views and the colour; not the heights.
  std::shared_ptr<RZElement> copy() const override;

 private:
  uint64_t sectionIndex_ = 0;
  Elements rows_;
  std::optional<std::string> footerText_;
  std::optional<std::string> headerText_;
  std::shared_ptr<platform::ui::View> footerView_;
  std::shared_ptr<platform::ui::View> headerView_;
  std::optional<double> headerHeight_;
  std::optional<double> footerHeight_;
  std::optional<platform::ui::Color> sectionColor_;
};

}  // namespace tolvan
