/*
 * Looks up one limit by key: in the shared instance for the hub's root folder if there is a file
 * manager, otherwise in a default-built object.
 */
#include "contacts/screens/KWMessengerLimits.h"

#include "hub/KWClientStream.h"
#include "store/MoxConstantObj.h"
#include "util/KWFileManager.h"

namespace tolvan {

int64_t kwMessengerLimit(const std::shared_ptr<KWClientStream>& hub, std::string_view key) {
  const auto& files = hub ? hub->managerFile() : nullptr;
  return files ? MoxConstantObj::sharedInstance(files->rootPath())->limit(key) : MoxConstantObj().limit(key);
}

}  // namespace tolvan
