#pragma once
// The off-screen cell a thread row measures its height on: one per hub, made
// with that hub's context, so that a row is measured with the managers,
// theme and phrases its shown cell draws with (the recommended label and the
// rank badges come from the hub and change what the row lays out). The cell
// of a hub that has gone is dropped when another hub's is made.

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "hub/KWScreenContext.h"
#include "platform/ui/TableViewCell.h"
#include "ui/elements/RZElementCell.h"

namespace tolvan {

template <class Cell>
Cell& kwForumSizingCell(const KWScreenContext& context) {
  using Entry = std::pair<std::weak_ptr<KWClientStream>, std::shared_ptr<Cell>>;
  static std::vector<Entry> cells;
  const auto sameOwner = [](const std::weak_ptr<KWClientStream>& a, const std::weak_ptr<KWClientStream>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
  };
  const auto& hub = context.hub();
  for (const auto& [owner, cell] : cells)
    if (sameOwner(owner, hub)) return *cell;
  // An expired owner that is not the empty one (the cell of a context
  // without a hub) is a hub that has gone.
  std::erase_if(cells, [&](const Entry& entry) {
    return entry.first.expired() && !sameOwner(entry.first, std::weak_ptr<KWClientStream>());
  });
  cells.emplace_back(hub, RZElementCell::make<Cell>(platform::ui::TableViewCellStyle::Default, "", context));
  return *cells.back().second;
}

}  // namespace tolvan
