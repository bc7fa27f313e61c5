#pragma once
// The error alert of a comment action that failed: the comment error's
// message (KWCommentErrorHelper) on the front-most presented screen.

#include "platform/foundation/Error.h"

namespace tolvan {

class KWCommentComposeServices;

void kwCommentPresentErrorAlert(const KWCommentComposeServices* services, const platform::Error& error);

}  // namespace tolvan
