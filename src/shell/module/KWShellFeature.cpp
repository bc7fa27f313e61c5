#include "shell/module/KWShellFeature.h"

#include "hub/KWManagerRegistry.h"
#include "shell/KWUIManager.h"

namespace tolvan {

void KWShellFeature::addManagers(KWManagerRegistry& managers) {
  managers.lasting<KWUIManager>("KWUIManager");
}

}  // namespace tolvan
