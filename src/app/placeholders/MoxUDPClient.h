#pragma once
// The messenger's UDP client. Its feature fills it in.

#include <memory>

#include "app/placeholders/MoxPacketRouter.h"

namespace tolvan {

class MoxUDPClient {
 public:
  explicit MoxUDPClient(std::shared_ptr<MoxPacketRouter> router) : router_(std::move(router)) {}

 private:
  std::shared_ptr<MoxPacketRouter> router_;
};

}  // namespace tolvan
