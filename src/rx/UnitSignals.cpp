// The one instantiation of the rx signal machinery for values of rx::Unit
// (declared extern at the end of Signal.h).

#include "rx/Signal.h"
#include "rx/Unit.h"

TOLVAN_RX_SIGNAL_INSTANCES(, rx::Unit)
