#pragma once
// The edges of a group of rows shown as one block: the first row bordered
// on both edges with its top line drawn across the whole width, the last
// row's bottom line across the whole width. The rows between keep their own
// separators. An empty group is left as it is.

#include <memory>
#include <vector>

namespace tolvan {

class RZElement;

void rz_closeRowGroup(const std::vector<std::shared_ptr<RZElement>>& rows);

}  // namespace tolvan
