/*
 * Answers the payment pages' requests for channels and top-ups and credits a small deck of demo
 * cards. The three routes share one wrapper that checks the listener and the query before the
 * service object sees the request; channels and topup then find the user from the session
 * parameters. Counters, the last form, the scripted reply and the used cards are shared between
 * requests and guarded by mutex_. Crediting goes through the user directory, outside that lock.
 */
#include "devserver/DemoPayWeb.h"

#include "devserver/DevServer.h"
#include "devserver/HttpMessage.h"
#include "devserver/HttpRouter.h"
#include "devserver/Messenger.h"
#include "devserver/UserDirectory.h"
#include "devserver/UserQRCodes.h"
#include "devserver/WebApiSupport.h"

namespace devserver {

namespace {

using nlohmann::json;

json demoPayWebFailure(const char* error) {
  return {{"status", 1}, {"error", error}};
}

// The mere presence of a name counts, even with an empty value.
bool hasCardData(const std::map<std::string, std::string>& query) {
  return query.count("cardno") || query.count("cardpin") || query.count("cardserial");
}

json gatewayOf(const std::string& locale) {
  if (locale == "en-SG")
    return {
        {"status", 0},
        {"currency", "SGD"},
        {"currency_rate", 1.35},
        {"currency_symbol", "S$"},
        {"channels",
         {{{"channel", 1000}, {"name", "Tolvan Card"}, {"icon", "https://payweb.tolvan.test/icons/card.png"}},
          {{"channel", 1034}, {"name", "TrueMoney"}, {"icon", "https://payweb.tolvan.test/icons/tm.png"}}}}};
  if (locale == "en-TH")
    return {{"status", 0},
            {"currency", "THB"},
            {"currency_rate", 35.5},
            {"currency_symbol", "฿"},
            {"channels", {{{"channel", 2000}, {"name", "Tolvan Card"}, {"icon", ""}}}}};
  // An unknown or absent locale is still a success with status 0; the empty array keeps "channels"
  // a list for the reader.
  return {{"status", 0},
          {"currency", ""},
          {"currency_rate", 0},
          {"currency_symbol", ""},
          {"channels", json::array()}};
}

}  // namespace

std::shared_ptr<DemoPayWeb> DemoPayWeb::install(DevServer& server, UserDirectory& directory) {
  auto service = std::make_shared<DemoPayWeb>();
  service->server_ = &server;
  service->directory_ = &directory;
  WebApiRegistry::put(server, "payWeb", service);
  // The handlers hold the service weakly, so the routes do not keep it alive; once it is gone they
  // answer 403.
  std::weak_ptr<DemoPayWeb> weak = service;
  auto route = [weak](auto answer) {
    return [weak, answer](const HttpRequest& r) {
      auto self = weak.lock();
      if (!self || r.service != "https") return HttpResponse::empty(403);
      // Refused before the answer runs, so such a request is neither counted nor kept as the last
      // form.
      if (hasCardData(r.queryParams())) return HttpResponse::json(demoPayWebFailure("error_params"), 400);
      return HttpResponse::json(answer(*self, r));
    };
  };
  server.router().get(kChannelsPath,
                      route([](DemoPayWeb& s, const HttpRequest& r) { return s.channels(r); }));
  server.router().post(kPrepaidPath,
                       route([](DemoPayWeb& s, const HttpRequest& r) { return s.topup(r, false); }));
  server.router().post(kTrueMoneyPath,
                       route([](DemoPayWeb& s, const HttpRequest& r) { return s.topup(r, true); }));
  return service;
}

std::shared_ptr<DemoPayWeb> DemoPayWeb::of(const DevServer& server) {
  return WebApiRegistry::of<DemoPayWeb>(server, "payWeb");
}

// There is one slot: a second call before the next top-up replaces the first reply.
void DemoPayWeb::setNextTopupReply(json reply) {
  std::lock_guard lock(mutex_);
  nextReply_ = std::move(reply);
}

std::map<std::string, std::string> DemoPayWeb::lastTopupForm() const {
  std::lock_guard lock(mutex_);
  return lastForm_;
}

size_t DemoPayWeb::topupRequestCount() const {
  std::lock_guard lock(mutex_);
  return topups_;
}

size_t DemoPayWeb::channelsRequestCount() const {
  std::lock_guard lock(mutex_);
  return channelRequests_;
}

// Gives no user when a parameter is missing or the app id differs; otherwise the messenger decides
// whether the session key belongs to someone.
std::optional<std::uint64_t> DemoPayWeb::userOf(const std::map<std::string, std::string>& params) const {
  auto app = params.find("app_id");
  auto key = params.find("session_key");
  if (app == params.end() || app->second != "10001" || key == params.end()) return std::nullopt;
  return server_->messenger().sessionKeyUser(key->second);
}

json DemoPayWeb::channels(const HttpRequest& request) {
  const auto query = request.queryParams();
  {
    // Counted before the session check, so requests that fail it are included.
    std::lock_guard lock(mutex_);
    ++channelRequests_;
  }
  if (!userOf(query)) return demoPayWebFailure("error_session");
  auto locale = query.find("locale");
  return gatewayOf(locale == query.end() ? std::string() : locale->second);
}

json DemoPayWeb::topup(const HttpRequest& request, bool trueMoney) {
  const auto form = request.formParams();
  {
    // The count and form are taken before any check, so a test can inspect a rejected top-up as
    // well.
    std::lock_guard lock(mutex_);
    ++topups_;
    lastForm_ = form;
    // A scripted reply wins over the session and card checks and credits nothing. It is cleared
    // here under the lock, so exactly one request gets it.
    if (nextReply_) {
      json reply = std::move(*nextReply_);
      nextReply_.reset();
      return reply;
    }
  }
  auto user = userOf(form);
  if (!user) return demoPayWebFailure("error_session");
  if (form.count("client_type") == 0 || form.at("client_type") != "1")
    return demoPayWebFailure("error_params");
  // An absent field reads as empty text, the same as one sent empty.
  auto value = [&form](const char* key) {
    auto it = form.find(key);
    return it == form.end() ? std::string() : it->second;
  };
  // Stays empty until a card of the deck matches. The prefixes "tm:", "card:" and "pin:" keep the
  // three kinds apart in used_, so equal digits of two kinds could not use each other up.
  std::string card;
  std::uint32_t vorns = 0;
  if (trueMoney) {
    if (value("cardserial") == kTrueMoneySerial) {
      card = std::string("tm:") + kTrueMoneySerial;
      vorns = kTrueMoneyVorns;
    }
  } else {
    const std::string number = value("cardno");
    const std::string pin = value("cardpin");
    // The scripted failure PINs are judged before the card number, so they answer the same with or
    // without one.
    if (pin == kUsedPin) return demoPayWebFailure("error_used_card");
    if (pin == kLimitPin) return demoPayWebFailure("error_limit");
    if (pin == kUnnamedFailurePin) return {{"status", 3}};
    if (pin == kEmptyErrorPin) return {{"status", 0}, {"error", ""}};
    // A card needs its number and password together, while the plain PIN counts only with no
    // number: kPin sent beside kCardNumber falls through to "error_params".
    if (number == kCardNumber && pin == kCardPassword) {
      card = std::string("card:") + kCardNumber;
      vorns = kCardVorns;
    } else if (number.empty() && pin == kPin) {
      card = std::string("pin:") + kPin;
      vorns = kPinVorns;
    }
  }
  if (card.empty()) return demoPayWebFailure("error_params");
  {
    std::lock_guard lock(mutex_);
    // insert both tests and claims the card in one step under the lock. Of two simultaneous
    // top-ups with the same card, one gets true and is credited, the other finds it used.
    if (!used_.insert(card).second) return demoPayWebFailure("error_used_card");
  }
  // The card is claimed before the credit, and mutex_ is already released, so the directory's work
  // cannot hold up other requests.
  directory_->addVorns(*user, vorns);
  return {{"status", 0}, {"vorn_amount", vorns}};
}

// The code holds the bare PIN, which topup accepts as "cardpin" without a card number.
bool writeDemoPinQRCodePNG(const std::filesystem::path& path) {
  return writeTextQRCodePNG(path, DemoPayWeb::kPin);
}

}  // namespace devserver
