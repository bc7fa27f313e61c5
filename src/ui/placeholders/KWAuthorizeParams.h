#pragma once
// Stand-in of the account screens' record of another app's authorisation
// request until that subsystem builds it.

#include <map>
#include <string>

namespace tolvan {

struct KWAuthorizeParams {
  std::string appID;
  std::string redirectURI;
  // The request's other values, as received.
  std::map<std::string, std::string> otherValues;
};

}  // namespace tolvan
