#pragma once
// Small helpers of the comment lists: lists of comments kept unique by id.

#include <algorithm>
#include <memory>
#include <vector>

namespace tolvan {

// The position of the item with `item`'s id, or the list's size.
template <class T>
size_t kwCommentIndexOf(const std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item) {
  auto it = std::find_if(list.begin(), list.end(), [&](const std::shared_ptr<T>& other) {
    return other->commentID == item->commentID;
  });
  return static_cast<size_t>(it - list.begin());
}

// Each item of a page, from the last to the first: an item already listed is
// replaced where it is, a new one goes in at `insertIndex`. The page lands at
// `insertIndex` in its own order and every id stays once.
template <class T>
void kwCommentMergePage(std::vector<std::shared_ptr<T>>& list, const std::vector<std::shared_ptr<T>>& page,
                        size_t insertIndex) {
  for (auto it = page.rbegin(); it != page.rend(); ++it) {
    const size_t at = kwCommentIndexOf(list, *it);
    if (at < list.size()) {
      list[at] = *it;
    } else {
      list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(insertIndex, list.size())), *it);
    }
  }
}

}  // namespace tolvan
