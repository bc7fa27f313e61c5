#pragma once
// The pay web service's stand-in (the app's host "payWebService", on the
// https listener; other listeners get 403), in the payment service's reply
// shape ("status" and "error"). Every request carries the session
// parameters: "app_id" 10001 and a "session_key" the messenger issued, else
// {"status": 1, "error": "error_session"}.
//
//  - GET "/api/channels/get" (locale): the gateway of "en-SG" and "en-TH"
//    (currency, rate, symbol, a prepaid and a TrueMoney channel); any other
//    locale has no channels.
//  - POST "/api/channel/prepaid" (form: cardno, cardpin, client_type 1,
//    locale) and "/api/channel/truemoney" (cardserial): a card of the demo
//    deck is credited once to the session's user in the user directory,
//    whose connections get the new balance (340), and answered
//    {"status": 0, "vorn_amount": n}; a second use answers "error_used_card".
//    Card data in the query is refused (400): it belongs in the body.
//
// The deck: the card number kCardNumber with its password kCardPassword (100
// Vorns), the PIN kPin (50), the TrueMoney serial kTrueMoneySerial (30), a
// used card (kUsedPin: "error_used_card"), a limit (kLimitPin:
// "error_limit"), a failure without a name (kUnnamedFailurePin: status 3, no
// "error") and an empty one (kEmptyErrorPin: "error" ""); anything else is
// "error_params". Thread-safe.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace devserver {

class DevServer;
class UserDirectory;
struct HttpRequest;

class DemoPayWeb {
 public:
  static constexpr const char* kChannelsPath = "/api/channels/get";
  static constexpr const char* kPrepaidPath = "/api/channel/prepaid";
  static constexpr const char* kTrueMoneyPath = "/api/channel/truemoney";
  static constexpr const char* kCardNumber = "PV2026000001";
  static constexpr const char* kCardPassword = "A1B2C3D4E5F6";
  static constexpr const char* kPin = "1234567890123456";
  static constexpr const char* kTrueMoneySerial = "TM0000000001";
  static constexpr const char* kUsedPin = "5555000011112222";
  static constexpr const char* kLimitPin = "7777000000000007";
  static constexpr const char* kUnnamedFailurePin = "9999000000000009";
  static constexpr const char* kEmptyErrorPin = "4444000000000004";
  static constexpr std::uint32_t kCardVorns = 100;
  static constexpr std::uint32_t kPinVorns = 50;
  static constexpr std::uint32_t kTrueMoneyVorns = 30;

  // `directory` is credited and must outlive the server's use.
  static std::shared_ptr<DemoPayWeb> install(DevServer& server, UserDirectory& directory);
  static std::shared_ptr<DemoPayWeb> of(const DevServer& server);

  // The next top-up answers `reply` whatever it sends (a test's scripted failure).
  void setNextTopupReply(nlohmann::json reply);
  // The form of the last top-up received, and how many came.
  std::map<std::string, std::string> lastTopupForm() const;
  size_t topupRequestCount() const;
  size_t channelsRequestCount() const;

 private:
  nlohmann::json channels(const HttpRequest& request);
  nlohmann::json topup(const HttpRequest& request, bool trueMoney);
  std::optional<std::uint64_t> userOf(const std::map<std::string, std::string>& params) const;

  DevServer* server_ = nullptr;
  UserDirectory* directory_ = nullptr;
  mutable std::mutex mutex_;
  std::set<std::string> used_;
  std::optional<nlohmann::json> nextReply_;
  std::map<std::string, std::string> lastForm_;
  size_t topups_ = 0;
  size_t channelRequests_ = 0;
};

// A PNG of a QR code of the demo PIN, for the scanner's album road.
bool writeDemoPinQRCodePNG(const std::filesystem::path& path);

}  // namespace devserver
