#include "net/KWLoginTimings.h"

#include <nlohmann/json.hpp>

namespace tolvan {

const KWLoginTimings::Mark* KWLoginTimings::markNamed(const std::string& name) const {
  static const std::pair<const char*, Mark KWLoginTimings::*> kMarks[] = {
      {"start", &KWLoginTimings::start},
      {"tcpInitConnect", &KWLoginTimings::tcpInitConnect},
      {"appInitInfo", &KWLoginTimings::appInitInfo},
      {"dnsAfterDelay", &KWLoginTimings::dnsAfterDelay},
      {"tcpConnect", &KWLoginTimings::tcpConnect},
      {"loginPrepare", &KWLoginTimings::loginPrepare},
      {"login", &KWLoginTimings::login},
      {"fbLogin", &KWLoginTimings::fbLogin},
      {"token", &KWLoginTimings::token},
      {"loginInfo", &KWLoginTimings::loginInfo},
      {"end", &KWLoginTimings::end}};
  for (const auto& [n, member] : kMarks) {
    if (name == n) return &(this->*member);
  }
  return nullptr;
}

void KWLoginTimings::addDiffToAccum(nlohmann::json& accum, const std::string& name, const Mark& from) const {
  const Mark* mark = markNamed(name);
  if (!mark) return;
  if (*mark && from) {
    accum[name] = std::chrono::duration<double, std::milli>(**mark - *from).count();
  } else {
    accum[name] = 0;
  }
}

nlohmann::json KWLoginTimings::trackingAttribs() const {
  nlohmann::json accum = nlohmann::json::object();
  if (!start) return accum;
  addDiffToAccum(accum, "tcpInitConnect", start);
  addDiffToAccum(accum, "appInitInfo", start);
  addDiffToAccum(accum, "dnsAfterDelay", start);
  Mark reference;
  if (appInitInfo && dnsAfterDelay) {
    reference = *appInitInfo <= *dnsAfterDelay ? appInitInfo : dnsAfterDelay;
  } else {
    reference = appInitInfo ? appInitInfo : dnsAfterDelay;
  }
  if (!reference) return accum;
  addDiffToAccum(accum, "tcpConnect", reference);
  addDiffToAccum(accum, "loginPrepare", tcpConnect);
  addDiffToAccum(accum, "login", loginPrepare);
  addDiffToAccum(accum, "fbLogin", tcpConnect);
  const Mark& l = login ? login : fbLogin;
  addDiffToAccum(accum, "token", l);
  addDiffToAccum(accum, "loginInfo", l);
  addDiffToAccum(accum, "end", start);
  return accum;
}

}  // namespace tolvan
