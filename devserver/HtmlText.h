#pragma once
// Text put into the devserver's demo pages: the characters that would end an
// element's text or an attribute's quoted value are written as entities.

#include <string>
#include <string_view>

namespace devserver {

std::string escapeHTML(std::string_view text);

}  // namespace devserver
