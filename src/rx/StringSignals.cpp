// The one instantiation of the rx signal machinery for values of std::string
// (declared extern at the end of Signal.h).

#include <string>

#include "rx/Signal.h"

TOLVAN_RX_SIGNAL_INSTANCES(, std::string)
