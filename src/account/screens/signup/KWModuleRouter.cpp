/*
 * Logs the class name of each factory requested through factoryWithClass, just before that factory
 * is made.
 */
#include "account/screens/signup/KWModuleRouter.h"

#include "util/KWLog.h"

namespace tolvan {

void KWModuleRouter::logRequest(const char* className) {
  KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWModuleRouter"), "factoryWithClass:userInfo:", 4,
                       "Request for factory command:%@", className);
}

}  // namespace tolvan
