#pragma once
// The manager of web page scripts: replaced with every session. Its feature fills it in.

#include "hub/KWManager.h"

namespace tolvan {

class KWJavascriptManager : public KWManager {
 public:
  explicit KWJavascriptManager(KWClientStream& stream) : KWManager(stream, "KWJavascriptManager") {}
};

}  // namespace tolvan
