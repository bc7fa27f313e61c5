// The one instantiation of the signals and producers of the most used value
// types (declared extern at the end of Signal.h and SignalProducer.h).

#include <string>

#include "rx/Signal.h"
#include "rx/SignalProducer.h"
#include "rx/Unit.h"

TOLVAN_RX_SIGNAL_INSTANCES(, int)
TOLVAN_RX_SIGNAL_INSTANCES(, bool)
TOLVAN_RX_SIGNAL_INSTANCES(, rx::Unit)
TOLVAN_RX_SIGNAL_INSTANCES(, std::string)

TOLVAN_RX_PRODUCER_INSTANCES(, int, platform::Error)
TOLVAN_RX_PRODUCER_INSTANCES(, bool, platform::Error)
TOLVAN_RX_PRODUCER_INSTANCES(, rx::Unit, platform::Error)
TOLVAN_RX_PRODUCER_INSTANCES(, std::string, platform::Error)
TOLVAN_RX_PRODUCER_INSTANCES(, int, rx::NoError)
TOLVAN_RX_PRODUCER_INSTANCES(, rx::Unit, rx::NoError)
