#pragma once
// Addresses from notifications (pages, avatars) are opened or loaded only
// when they are web addresses: http or https, in any letter case, with a host.

#include <string_view>

namespace tolvan {

bool kwCommentInboxIsWebLink(std::string_view url);

}  // namespace tolvan
