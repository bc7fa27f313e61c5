/*
 * Stores a session key in an archive under the field "key" and reads it back, giving an empty key
 * when decoding yields none.
 */
#include "util/KWSessionKeyEntry.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace tolvan {

KWSessionKeyEntry::KWSessionKeyEntry(platform::KeyedUnarchiver& coder)
    : key_(coder.decodeString("key").value_or("")) {}

void KWSessionKeyEntry::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeString(key_, "key");
}

void KWSessionKeyEntry::registerArchiveClass() {
  // The static initialiser registers once, on the first call.
  static const bool registered = platform::registerArchivable<KWSessionKeyEntry>("KWSessionKeyEntry");
  (void)registered;
}

}  // namespace tolvan
