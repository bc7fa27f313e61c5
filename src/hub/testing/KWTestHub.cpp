#include "hub/testing/KWTestHub.h"

namespace tolvan {

std::shared_ptr<KWClientStream> KWTestHub::create() {
  return create(KWClientStream::Options());
}

std::shared_ptr<KWClientStream> KWTestHub::create(KWClientStream::Options options) {
  return KWClientStream::createWithoutManagers(std::move(options));
}

}  // namespace tolvan
