#pragma once
// The app's names for the checked JSON number reading. The conversion lives in
// the foundation so that the platform's own readers (the HTTP cache, stored
// tokens, the deployment configuration) take the same path as the app's.

#include "platform/foundation/JSONNumbers.h"

namespace tolvan {

using platform::jsonInt64;
using platform::jsonInt64OrText;
using platform::jsonInteger;
using platform::jsonIntegerAt;
using platform::jsonIntegerOrText;
using platform::jsonIntegerOrTextAt;
using platform::jsonMember;
using platform::jsonUInt64;
using platform::jsonUInt64OrText;
using platform::wholeInt64;
using platform::wholeUInt64;

}  // namespace tolvan
