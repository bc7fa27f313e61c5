#include "account/screens/signup/KWModuleRouter.h"

#include "util/KWLog.h"

namespace tolvan {

KWModuleRouter& KWModuleRouter::sharedInstance() {
  static KWModuleRouter router;
  return router;
}

void KWModuleRouter::registerFactoryClass(const std::string& className, Creator creator) {
  map_[className] = std::move(creator);
}

void KWModuleRouter::logRequest(const char* className) {
  KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWModuleRouter"), "factoryWithClass:userInfo:", 4,
                       "Request for factory command:%@", className);
}

}  // namespace tolvan
