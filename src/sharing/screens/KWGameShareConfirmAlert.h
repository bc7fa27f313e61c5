#pragma once
// The alert that asks, over the chat a game share opened, whether to send
// the item there (its preview and an optional comment, KWGameShareConfirmView).
// OK sends the comment entered (empty for none) and completes; Cancel fails
// with the user-cancelled error. The first answer counts. A host that has
// gone completes at once.

#include <memory>
#include <string>

#include "rx/Signal.h"

namespace platform::ui {
class ViewController;
}

namespace tolvan {

struct KWGameShareItem;

rx::Signal<std::string> kwConfirmGameShare(std::weak_ptr<platform::ui::ViewController> host,
                                           std::shared_ptr<KWGameShareItem> item);

}  // namespace tolvan
