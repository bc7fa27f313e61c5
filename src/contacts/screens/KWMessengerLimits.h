#pragma once
// The messenger's limits (member limit, name lengths) as the hub's file
// folder keeps them, or the built-in defaults without a hub.

#include <cstdint>
#include <memory>
#include <string_view>

namespace tolvan {

class KWClientStream;

int64_t kwMessengerLimit(const std::shared_ptr<KWClientStream>& hub, std::string_view key);

}  // namespace tolvan
