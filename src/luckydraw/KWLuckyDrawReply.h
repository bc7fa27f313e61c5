#pragma once
// Reads one decoded answer of the lucky-draw host (nulls already removed):
//  1. an "error" member fails with the lucky-draw error of its code;
//  2. without a "result" member the answer is empty (no item, no error);
//  3. otherwise the object is mapped to the request's item; a member of the
//     wrong type fails with the client error wrong result.
// A reply that is not a JSON object is no answer of the host: wrong result.
// The role-info answer has its own reading (its servers under "roles").

#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "luckydraw/KWLuckyDrawServerObject.h"
#include "luckydraw/KWWebLuckyDrawResponseItems.h"
#include "platform/foundation/Result.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {

class KWLuckyDrawReply {
 public:
  // Steps 1 and 2: the error, or whether the object carries a result.
  static platform::Result<bool> check(const nlohmann::json& reply);

  template <KWJSONModelType M>
  static platform::Result<std::shared_ptr<const M>> decode(const nlohmann::json& reply) {
    auto checked = check(reply);
    if (!checked) return checked.error();
    if (!*checked) return std::shared_ptr<const M>();
    auto item = KWJSONAdaptor::modelOfClass<M>(reply);
    if (!item) return mappingError();
    return std::shared_ptr<const M>(std::make_shared<M>(std::move(*item)));
  }

  // The role-info answer: the error of its "error" member; the servers when
  // "roles" is an array whose every entry maps, else none.
  static platform::Result<std::optional<std::vector<KWLuckyDrawServerObject>>> decodeServers(
      const nlohmann::json& reply);

 private:
  static platform::Error mappingError();
};

}  // namespace tolvan
