/*
 * A typed wrapper over one stored request object, with a batch lookup by request id.
 */
#pragma once
// "MoxMessageRequest": the request id a request message (type 12) carries.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/store/ObjectContext.h"
#include "store/MoxModel.h"

namespace tolvan {

class MoxMessage;

class MoxMessageRequest : public MoxMessageRequestBase {
 public:
  using MoxMessageRequestBase::MoxMessageRequestBase;
  // Wraps no object, so it tests false. The map's operator[] needs this constructor to make an
  // entry before the fetched request is assigned to it.
  MoxMessageRequest() : MoxMessageRequestBase(nullptr) {}
  explicit operator bool() const { return object() != nullptr; }

  static std::unordered_map<uint64_t, MoxMessageRequest> fetchMessageRequestMap(
      const std::vector<uint64_t>& requestIDs, platform::store::ObjectContext& context);

  MoxMessage message() const;
};

}  // namespace tolvan
