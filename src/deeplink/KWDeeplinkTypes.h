#pragma once
// The deep-link kinds features add: a feature that a link may open (a prize
// wheel, a match page) registers its kind here when it installs
// (`KWDeeplinkTypes::of(context.ports).add(...)`), with the "type" value its
// links carry and how their fields read; its requests open the feature's
// route. The parser and the deep-link manager name none of them, so a
// feature left out of the app leaves its links unknown: they open nothing,
// as any unknown type. One registry per hub.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "deeplink/KWDeeplinkRequest.h"

namespace platform {
class URL;
}

namespace tolvan {

class KWPorts;

class KWDeeplinkType {
 public:
  virtual ~KWDeeplinkType() = default;
  // The "type" value of its links (whole string, case-sensitive).
  virtual std::string type() const = 0;
  // The request of a link's dictionary; null when a field does not convert
  // (read with KWDeeplinkFields).
  virtual std::shared_ptr<KWDeeplinkRouteRequest> requestFromParams(const nlohmann::json& params) const = 0;
  // An older native address of the kind ("<app scheme>://<host>/..."), whose
  // scheme the caller has checked; null for any other address.
  virtual std::shared_ptr<KWDeeplinkRouteRequest> requestFromOldNativeURL(const platform::URL& url) const {
    return nullptr;
  }
};

class KWDeeplinkTypes {
 public:
  // The hub's registry, made with the first feature that adds a kind or the
  // first reader that asks.
  static std::shared_ptr<KWDeeplinkTypes> of(KWPorts& ports);

  // A kind whose type is taken already, or one of the deep-link folder's
  // own, is refused (false): the first registration keeps its links.
  bool add(std::shared_ptr<const KWDeeplinkType> type);
  const KWDeeplinkType* typeNamed(std::string_view type) const;
  const std::vector<std::shared_ptr<const KWDeeplinkType>>& all() const { return types_; }

 private:
  std::vector<std::shared_ptr<const KWDeeplinkType>> types_;
};

}  // namespace tolvan
