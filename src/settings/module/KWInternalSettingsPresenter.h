#pragma once
// The testers' screen in the running app: the presenter the motion gesture
// and the forbidden-service alert ask for (it opens nothing outside the
// tester configuration; KWInternalSettings decides), over the UI manager's
// front-most screen in a stack of its own.

#include <memory>

namespace tolvan {

class KWClientStream;

void installInternalSettingsPresenter(const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
