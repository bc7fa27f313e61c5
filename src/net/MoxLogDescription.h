#pragma once
// Descriptions of packets for the transport's log lines. The wrappers leave
// out keys, tokens, passwords, the login messages' `data` and an app
// authorisation's code or token themselves. Callers build these only when a
// log sink is installed.

#include <string>
#include <string_view>

#include "util/KWLog.h"

namespace tolvan {

class MoxProtobufObject;

// The property description as compact JSON; "(null)" for no object.
std::string moxLogDescription(const MoxProtobufObject* object);
// The class name; "(null)" for no object.
std::string moxLogClassName(const MoxProtobufObject* object);

// One line "<className>[<self>][<operation>]: <message>" through KWLog;
// nothing is built without a sink.
template <class... Args>
void moxLog(const char* className, const void* self, std::string_view operation, int level,
            std::string_view format, const Args&... args) {
  if (!KWLog::hasSink()) return;
  KWLog::KWLogInfoSelf(KWLogSource::instance(className, self), operation, level, format, args...);
}

}  // namespace tolvan
