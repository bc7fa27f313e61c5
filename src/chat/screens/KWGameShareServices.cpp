/*
 * Keeps one KWGameShareServices value for the whole process, made on first use; install replaces
 * it and current reads it.
 */
#include "chat/screens/KWGameShareServices.h"

namespace tolvan {
namespace {
KWGameShareServices& storage() {
  static KWGameShareServices services;
  return services;
}
}  // namespace

const KWGameShareServices& KWGameShareServices::current() {
  return storage();
}
void KWGameShareServices::install(KWGameShareServices services) {
  storage() = std::move(services);
}

}  // namespace tolvan
