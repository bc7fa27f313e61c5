#pragma once
// A live channel of the video channel in the UI stack's full-screen video
// player: its first direct stream (http or https), which the player does not
// close by itself on an error. The video channel screen's channel taps and
// an opened schedule reminder both come here.

#include <memory>
#include <optional>
#include <string>

#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWClientStream;
struct KWZeltChannel;

// The address of the channel's first direct web stream, none without one.
std::optional<std::string> kw_directStreamURL(const KWZeltChannel& channel);
// Deferred: asks the UI manager for the player and sends one value; fails with
// "Invalid stream type" (nil result) when the channel has no direct stream.
rx::Signal<rx::Unit> kw_presentVideoPlayerForLiveChannel(const std::weak_ptr<KWClientStream>& hub,
                                                         const KWZeltChannel& channel);

}  // namespace tolvan
