#pragma once
// The signed-in user's view model as screens below the assembly read it:
// built from the store by the user manager (null without a user session or a
// stored record).

#include <memory>

namespace tolvan {

class KWClientStream;
class KWUserVM;

std::shared_ptr<KWUserVM> kw_currentUserVM(KWClientStream& hub);

}  // namespace tolvan
