#pragma once
// The whole reactive library in one include.

#include "rx/Disposable.h"
#include "rx/Lifetime.h"
#include "rx/ReplaySubject.h"
#include "rx/Scheduler.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"
