#pragma once
// A list of the user's groups as the groups screen and its search show it:
// discussions and clans mixed, in order of display name compared as plain
// text (case-sensitive, not by locale), so "Zeta" comes before "beta".

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace tolvan {

class KWClanVM;
class KWDiscussionVM;

using KWContactsGroup = std::variant<std::shared_ptr<KWDiscussionVM>, std::shared_ptr<KWClanVM>>;
using KWContactsGroupList = std::vector<KWContactsGroup>;

// The discussions, then the clans (null entries left out).
KWContactsGroupList kwGroupsFrom(const std::vector<std::shared_ptr<KWDiscussionVM>>& discussions,
                                 const std::vector<std::shared_ptr<KWClanVM>>& clans);
std::string kwGroupDisplayName(const KWContactsGroup& group);
void kwSortGroupsByName(KWContactsGroupList& groups);

}  // namespace tolvan
