/*
 * Keeps one shared KWSharingScreenServices in a function-local static, built on first use;
 * install() replaces its contents and current() reads it.
 */
#include "sharing/screens/KWSharingScreenServices.h"

namespace tolvan {
namespace {

KWSharingScreenServices& storage() {
  static KWSharingScreenServices services;
  return services;
}

}  // namespace

const KWSharingScreenServices& KWSharingScreenServices::current() {
  return storage();
}

void KWSharingScreenServices::install(KWSharingScreenServices services) {
  storage() = std::move(services);
}

}  // namespace tolvan
