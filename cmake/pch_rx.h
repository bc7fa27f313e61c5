#pragma once
// The reactive library and the foundation types that the headers of most
// modules above it carry: parsed and instantiated once per build instead of
// once per translation unit (about 600 of 1,500 units include them).
#include "platform/foundation/Bytes.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Result.h"
#include "platform/foundation/RunLoop.h"
#include "rx/ReplaySubject.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
