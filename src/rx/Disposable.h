#pragma once
// rx uses the platform's disposables (platform/foundation/Disposable.h):
// every subscribe and start returns a Subscription that ends the run when it
// is destroyed; operators and create() blocks pass plain Disposables around.

#include "platform/foundation/Disposable.h"

namespace rx {

namespace detail {
using DisposableBase = platform::DisposableCore;
}  // namespace detail

using platform::CompositeDisposable;
using platform::Disposable;
using platform::SerialDisposable;
using platform::Subscription;

}  // namespace rx
