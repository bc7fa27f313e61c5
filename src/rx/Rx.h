#pragma once
// The whole reactive library in one include.

#include "rx/Disposable.h"
#include "rx/HotSignal.h"
#include "rx/Lifetime.h"
#include "rx/MulticastConnection.h"
#include "rx/MutableProperty.h"
#include "rx/Notifications.h"
#include "rx/ProducerBridge.h"
#include "rx/ReplaySubject.h"
#include "rx/Result.h"
#include "rx/Scheduler.h"
#include "rx/Signal.h"
#include "rx/SignalProducer.h"
#include "rx/Subject.h"
#include "rx/Unit.h"
