#pragma once
// The session types moved to hub/KWSession.h; this path stays for code
// that still includes it.
#include "hub/KWSession.h"
