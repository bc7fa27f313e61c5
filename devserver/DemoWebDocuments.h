#pragma once
// The publisher's documents and member page that the app's web screens show:
// the sign-on site's terms of service, privacy policy and conduct rules
// ("/html/tos_<locale>.html", "/html/pp_…", "/html/br_…" for the locales
// "en", "vi", "th" and "zh-TW"), which the sign-up's links present over the
// number step, and the VIP member page ("/mobile" on the member site of
// Vietnam), which the profile's VIP row opens; it says whether the sign-on
// cookie came with it.

namespace devserver {

class DevServer;

class DemoWebDocuments {
 public:
  static constexpr const char* kTermsTitle = "Terms of Service";
  static constexpr const char* kPrivacyTitle = "Privacy Policy";
  static constexpr const char* kVipTitle = "VIP Member";
  static void install(DevServer& server);
};

}  // namespace devserver
