#pragma once
// The session types moved to app/core/KWSession.h; this path stays for code
// that still includes it.
#include "app/core/KWSession.h"
