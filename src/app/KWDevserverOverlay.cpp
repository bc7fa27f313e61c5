#include "app/KWDevserverOverlay.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/Configuration.h"

namespace tolvan {

nlohmann::json KWDevserverOverlay(const platform::Configuration& config, const nlohmann::json& ports,
                                  bool withDemoLogin) {
  nlohmann::json overlay = config.devserverOverlay(ports);
  if (!ports.is_object()) return overlay;
  if (auto account = ports.find("devAccount");
      withDemoLogin && account != ports.end() && account->is_object())
    overlay["login"] = *account;
  if (auto key = ports.find("messengerPublicKey"); key != ports.end() && key->is_string()) {
    overlay["keys"]["moxAuthPEM"] = *key;
    overlay["keys"]["fileSignaturePEM"] = *key;
  }
  // The key the devserver signs its script bundle manifests with.
  if (auto key = ports.find("scriptBundlePublicKey"); key != ports.end() && key->is_string())
    overlay["keys"]["scriptBundlePEM"] = *key;
  if (auto key = ports.find("signUpKeyModulus"); key != ports.end() && key->is_string())
    overlay["messenger"]["signUpKeyModulus"] = *key;
  // The picture of one of the devserver's QR codes, which the camera
  // stand-in shows to the scanner (the codes' QR card host comes with the
  // host table above).
  if (auto camera = ports.find("camera"); camera != ports.end() && camera->is_object())
    overlay["camera"] = *camera;
  // The login kit stand-in's answer (a test identity the devserver's graph
  // knows) and the calling apps the desktop may open (the devserver's demo
  // game): both belong to the devserver, not to the shipped configuration.
  if (auto identity = ports.find("facebookTestIdentity"); identity != ports.end() && identity->is_object())
    overlay["facebook"]["testIdentity"] = *identity;
  if (auto schemes = ports.find("callerSchemes"); schemes != ports.end() && schemes->is_array())
    overlay["desktop"]["callerSchemes"] = *schemes;
  return overlay;
}

}  // namespace tolvan
