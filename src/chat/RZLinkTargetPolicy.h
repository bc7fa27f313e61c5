#pragma once
// Which page addresses taken from a message may be handed on or followed:
// http and https only, no escapes in the authority, and never a loopback,
// private, link-local or unspecified address (nor "localhost", nor an IPv6
// form that carries an IPv4 address), unless the host is one of the allowed
// test hosts of the deployment (none by default). Names that merely
// resolve to such addresses are the fetching service's to refuse.

#include <string>
#include <string_view>
#include <vector>

namespace tolvan {

class RZLinkTargetPolicy {
 public:
  explicit RZLinkTargetPolicy(std::vector<std::string> allowedTestHosts = {});

  bool allows(std::string_view url) const;
  // A host as written in a URL (IPv6 literals in brackets): a loopback,
  // private, shared, link-local or unspecified address, or localhost.
  static bool isInternalHost(std::string_view host);

 private:
  std::vector<std::string> allowedTestHosts_;
};

}  // namespace tolvan
