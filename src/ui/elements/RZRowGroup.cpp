/*
 * Marks the outer edges of a row group; a single row is both first and last.
 */
#include "ui/elements/RZRowGroup.h"

#include "ui/elements/RZElement.h"

namespace tolvan {

void rz_closeRowGroup(const std::vector<std::shared_ptr<RZElement>>& rows) {
  if (rows.empty()) return;
  rows.front()->setBorderStyle(RZElementBorderStyleBoth);
  rows.front()->flushTopSeperator();
  rows.back()->flushBottomSeperator();
}

}  // namespace tolvan
