// The one instantiation of the rx signal machinery for values of int
// (declared extern at the end of Signal.h).

#include "rx/Signal.h"

TOLVAN_RX_SIGNAL_INSTANCES(, int)
