#pragma once
// The messenger's TCP client: one for the login session, one outside it.
// Its feature fills it in.

#include <memory>

#include "app/placeholders/MoxPacketRouter.h"

namespace tolvan {

class MoxTCPClient {
 public:
  MoxTCPClient(std::shared_ptr<MoxPacketRouter> router, bool withSession)
      : router_(std::move(router)), withSession_(withSession) {}
  bool withSession() const { return withSession_; }

 private:
  std::shared_ptr<MoxPacketRouter> router_;
  bool withSession_;
};

}  // namespace tolvan
