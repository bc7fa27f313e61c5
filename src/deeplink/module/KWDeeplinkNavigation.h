#pragma once
// The deep-link manager's navigator over the root UI manager (web page, a
// feature's route, game page, assistant, guest login, chats by path), the
// live navigation and the landing block, and its look-up of a web page's
// deep link in the sites registry.

#include <memory>

namespace tolvan {

class KWClientStream;

void installDeeplinkNavigation(const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
