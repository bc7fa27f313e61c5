#pragma once
// The analytics front end's tap record, from the profile and Me screens.

#include <string>

namespace tolvan {

void kw_logProfileTap(const std::string& description);

}  // namespace tolvan
