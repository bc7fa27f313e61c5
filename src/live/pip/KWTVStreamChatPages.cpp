/*
 * Keeps the single chat page factory in a function-local static, so it exists, empty, even for a
 * caller that comes before installFactory.
 */
#include "live/pip/KWTVStreamChatPages.h"

namespace tolvan {

namespace {
KWTVStreamChatPages::Factory& installed() {
  static KWTVStreamChatPages::Factory factory;
  return factory;
}
}  // namespace

void KWTVStreamChatPages::installFactory(Factory factory) {
  installed() = std::move(factory);
}

const KWTVStreamChatPages::Factory& KWTVStreamChatPages::factory() {
  return installed();
}

}  // namespace tolvan
