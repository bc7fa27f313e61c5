#include "devserver/PaymentService.h"

#include <algorithm>
#include <limits>

#include "devserver/AppStoreService.h"
#include "devserver/ContentFiles.h"
#include "devserver/DevServer.h"
#include "devserver/LiveApi.h"
#include "devserver/Messenger.h"
#include "devserver/WebApiSupport.h"
#include "platform/foundation/Encoding.h"

namespace devserver {

namespace {

nlohmann::json refused() {
  return {{"error", "error_verify"}};
}

nlohmann::json topupFile() {
  nlohmann::json items = nlohmann::json::array();
  for (const auto& o : PaymentService::demoOffers())
    items.push_back({{"original_amount", o.originalAmount},
                     {"extra_amount", o.extraAmount},
                     {"product_id", o.productID}});
  return {{"items", items}};
}

nlohmann::json quantityFile() {
  return {{"items",
           {{{"region", "SG"}, {"quantity", {1, 10, 66, 99, 520}}, {"quantity_free_gift", {1, 5, 10}}},
            {{"region", "TH"}, {"quantity", {1, 9, 99}}, {"quantity_free_gift", {1, 5}}}}}};
}

}  // namespace

const std::vector<PaymentService::Offer>& PaymentService::demoOffers() {
  static const std::vector<Offer> offers{{"tarpo.crystals.1", 60, 0},
                                         {"tarpo.crystals.2", 300, 30},
                                         {"tarpo.crystals.3", 980, 110},
                                         {"tarpo.crystals.4", 1980, 260},
                                         {"tarpo.crystals.5", 3280, 600}};
  return offers;
}

std::shared_ptr<PaymentService> PaymentService::install(DevServer& server) {
  auto service = std::make_shared<PaymentService>();
  service->server_ = &server;
  WebApiRegistry::put(server, "payment", service);
  if (auto files = ContentFiles::of(server)) {
    for (const char* folder : {"/zub/tarpo/", "/zub_dev/tarpo/"}) {
      files->setFixedFile(std::string(folder) + "crystal_topup_ios.json", topupFile);
      files->setFixedFile(std::string(folder) + "gift_send_quantity.json", quantityFile);
    }
  }
  std::weak_ptr<PaymentService> weak = service;
  server.router().post(kCommitPath, [weak](const HttpRequest& r) {
    auto self = weak.lock();
    if (!self || r.service != "https") return HttpResponse::empty(403);
    return HttpResponse::json(self->commit(r));
  });
  return service;
}

std::shared_ptr<PaymentService> PaymentService::of(const DevServer& server) {
  return WebApiRegistry::of<PaymentService>(server, "payment");
}

void PaymentService::refuseNextCommits(int count) {
  std::lock_guard lock(mutex_);
  refusals_ = count;
}

size_t PaymentService::commitRequestCount() const {
  std::lock_guard lock(mutex_);
  return commits_;
}

std::vector<std::string> PaymentService::creditedTransactions() const {
  std::lock_guard lock(mutex_);
  return credited_;
}

std::map<std::string, std::string> PaymentService::lastCommitForm() const {
  std::lock_guard lock(mutex_);
  return lastForm_;
}

nlohmann::json PaymentService::commit(const HttpRequest& request) {
  auto form = request.formParams();
  {
    std::lock_guard lock(mutex_);
    ++commits_;
    lastForm_ = form;
    if (refusals_ > 0) {
      --refusals_;
      return refused();
    }
  }
  if (form["app_id"] != "10042" || form["client_type"] != "1" || form["platform"] != "1") return refused();
  auto uid = server_->messenger().paymentTokenUser(form["access_token"]);
  if (!uid || form["open_id"] != "krp-open-" + std::to_string(*uid)) return refused();
  auto store = AppStoreService::of(*server_);
  auto bytes = platform::base64Decode(form["receipt"]);
  auto items =
      store && bytes ? store->verifyReceipt(std::string(bytes->begin(), bytes->end())) : std::nullopt;
  if (!items) return refused();
  const std::string transaction = form["transaction_id"];
  auto item = std::find_if(items->begin(), items->end(), [&](const AppStoreService::ReceiptItem& i) {
    return i.transactionID == transaction;
  });
  // A transaction paid for another account is not this user's to credit.
  if (item == items->end() ||
      (!item->applicationUsername.empty() && item->applicationUsername != std::to_string(*uid)))
    return refused();
  auto offer = std::find_if(demoOffers().begin(), demoOffers().end(),
                            [&](const Offer& o) { return o.productID == item->productID; });
  auto live = LiveApi::of(*server_);
  if (!live) return refused();
  uint64_t balance = live->crystalBalance(*uid);
  {
    std::lock_guard lock(mutex_);
    const bool first = std::find(credited_.begin(), credited_.end(), transaction) == credited_.end();
    if (first) {
      credited_.push_back(transaction);
      if (offer != demoOffers().end())
        balance = std::min<uint64_t>(balance + offer->originalAmount + offer->extraAmount,
                                     std::numeric_limits<uint32_t>::max());
    }
  }
  live->setCrystalBalance(*uid, static_cast<uint32_t>(balance));
  return {{"txn_id", "krp-" + transaction}, {"app_point_amount", balance}};
}

}  // namespace devserver
