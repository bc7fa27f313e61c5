/*
 * Registers the root UI manager as a lasting manager that also answers for the KWNavigator port.
 */
#include "shell/module/KWShellFeature.h"

#include "hub/KWManagerRegistry.h"
#include "shell/KWUIManager.h"
#include "ui/ports/KWNavigator.h"

namespace tolvan {

void KWShellFeature::addManagers(KWManagerRegistry& managers) {
  managers.lasting<KWUIManager>("KWUIManager").provides<KWNavigator>();
}

}  // namespace tolvan
