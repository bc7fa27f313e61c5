/*
 * Merges discussions and clans into one variant list and orders it by name.
 */
#include "contacts/screens/KWContactsGroupList.h"

#include <algorithm>

#include "store/KWClanVM.h"
#include "store/KWDiscussionVM.h"

namespace tolvan {

KWContactsGroupList kwGroupsFrom(const std::vector<std::shared_ptr<KWDiscussionVM>>& discussions,
                                 const std::vector<std::shared_ptr<KWClanVM>>& clans) {
  KWContactsGroupList groups;
  // Nulls are dropped here because kwGroupDisplayName dereferences its entry unchecked.
  for (const auto& d : discussions)
    if (d) groups.emplace_back(d);
  for (const auto& c : clans)
    if (c) groups.emplace_back(c);
  return groups;
}

std::string kwGroupDisplayName(const KWContactsGroup& group) {
  return std::visit([](const auto& g) { return g->displayName(); }, group);
}

void kwSortGroupsByName(KWContactsGroupList& groups) {
  // Stable, so groups with equal names keep their order: from a fresh kwGroupsFrom list,
  // discussions stay ahead of clans.
  std::stable_sort(groups.begin(), groups.end(), [](const KWContactsGroup& a, const KWContactsGroup& b) {
    return kwGroupDisplayName(a) < kwGroupDisplayName(b);
  });
}

}  // namespace tolvan
