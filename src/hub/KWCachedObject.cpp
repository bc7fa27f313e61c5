/*
 * Turns a cached value and its fetch time into a keyed archive and back. Writing starts at
 * archivedData, which archives the object itself through encodeWithCoder. Reading starts at
 * unarchive, which registers the decoder, then lends it the accepted value classes through a
 * thread-local pointer for the length of the call.
 */
#include "hub/KWCachedObject.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace tolvan {
namespace {

// Must equal what archiveClassName() returns, since the decoder is registered under this name.
constexpr const char* kClassName = "KWCachedObject";

// The value classes of the decode in progress on this thread: the registered
// decoder takes only the coder, and which value classes are acceptable
// depends on the entry being read.
thread_local const std::vector<std::string>* tValueClasses = nullptr;

void registerDecoder() {
  // A function-local static, so the registration runs once even when several threads read their
  // first archive together.
  static const bool registered = [] {
    platform::registerArchivableClass(
        kClassName, [](platform::KeyedUnarchiver& coder) -> std::shared_ptr<platform::Archivable> {
          // Null outside unarchive: a decode started any other way has no list of classes to
          // accept and gives no object.
          if (!tValueClasses) return nullptr;
          auto value = coder.decodeObjectOfClasses("value", *tValueClasses);
          auto date = coder.decodeDate("lastUpdated");
          if (!value || !date) return nullptr;
          return std::make_shared<KWCachedObject>(std::move(value), *date);
        });
    return true;
  }();
  (void)registered;
}

}  // namespace

KWCachedObject::KWCachedObject(std::shared_ptr<platform::Archivable> value, platform::WallTime lastUpdated)
    : value_(std::move(value)), lastUpdated_(lastUpdated) {}

std::shared_ptr<KWCachedObject> KWCachedObject::cachedFromValue(std::shared_ptr<platform::Archivable> value,
                                                                platform::WallTime lastUpdated) {
  return std::make_shared<KWCachedObject>(std::move(value), lastUpdated);
}

void KWCachedObject::encodeWithCoder(platform::KeyedArchiver& coder) const {
  // The keys here and in encodeDate must match those the registered decoder reads.
  coder.encodeObject(value_.get(), "value");
  coder.encodeDate(lastUpdated_, "lastUpdated");
}

std::optional<platform::Bytes> KWCachedObject::archivedData() const {
  auto data =
      platform::KeyedArchiver::archivedDataWithRootObject(static_cast<const platform::Archivable&>(*this));
  if (!data) return std::nullopt;
  return std::move(data).value();
}

std::shared_ptr<KWCachedObject> KWCachedObject::unarchive(std::span<const uint8_t> data,
                                                          const std::vector<std::string>& valueClasses) {
  registerDecoder();
  // Kept and put back, not cleared, so an unarchive nested inside a value's decode leaves the
  // outer one its own classes.
  const auto* previous = tValueClasses;
  tValueClasses = &valueClasses;
  auto object = platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<KWCachedObject>(data, kClassName);
  tValueClasses = previous;
  if (!object) return nullptr;
  return std::move(object).value();
}

}  // namespace tolvan
