#pragma once
// The two sections of a group's or a clan's member list: the founder under
// "Founder", and the others under "Members (N)", each header a label in the
// theme's background colour as wide as the list.

#include <memory>

#include "platform/ui/Forward.h"
#include "ui/elements/RZElement.h"

namespace tolvan {

class RZSectionElement;

inline constexpr const char* kMemberListFounderSectionKey = "FounderSection";
inline constexpr const char* kMemberListMembersSectionKey = "MembersSection";

// The founder's section: `rows` under the founder header, worded and
// coloured as `screen` is (the list's screen).
std::shared_ptr<RZSectionElement> kwMemberListFounderSection(const platform::ui::ViewController& screen,
                                                             double width, RZElement::Elements rows);
// The other members' section: `rows` under the header that counts them.
std::shared_ptr<RZSectionElement> kwMemberListMembersSection(const platform::ui::ViewController& screen,
                                                             double width, RZElement::Elements rows);

}  // namespace tolvan
