#pragma once
// The analytics tap record of the profile and Me screens, made through the
// analytics of the screen's hub (nothing once the hub is gone).

#include <memory>
#include <string>

namespace tolvan {

class KWClientStream;

void kw_logProfileTap(const std::weak_ptr<KWClientStream>& hub, const std::string& description);

}  // namespace tolvan
