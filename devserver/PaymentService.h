#pragma once
// The payment service's stand-in (the app's host "paymentService", https
// only): "POST /pay/apple/commit", a form of "app_id" (10042),
// "client_type" (1), "platform" (1), "open_id", "access_token", "receipt"
// (Base64 of a receipt the store signed), "transaction_id", "app_server_id"
// and "app_role_id". The token must be one the messenger issued to the live
// app (Messenger::paymentTokenUser) with its open id, and the receipt must
// hold the transaction, paid for that user's account when the payment named
// one (the app names an account by its user id in decimal); then the offer's crystals are credited to that
// user's live balance once (a second commit of the same transaction
// answers again without crediting) and the answer is {"txn_id",
// "app_point_amount"} (the new balance). A refusal answers
// {"error": "error_verify"}, which the app reads as a failure.
//
// It also publishes the top-up offers and gift quantities of the content
// CDN: "/zub/tarpo/crystal_topup_ios.json", "/zub/tarpo/gift_send_quantity.json"
// (and their "/zub_dev/" copies). Tests script refusals and read commits.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace devserver {

class DevServer;
struct HttpRequest;

class PaymentService {
 public:
  static constexpr const char* kCommitPath = "/pay/apple/commit";
  struct Offer {
    std::string productID;
    uint32_t originalAmount, extraAmount;
  };
  // The offers of the top-up file, in file order.
  static const std::vector<Offer>& demoOffers();

  static std::shared_ptr<PaymentService> install(DevServer& server);
  static std::shared_ptr<PaymentService> of(const DevServer& server);

  // The next `count` commits are refused.
  void refuseNextCommits(int count);
  size_t commitRequestCount() const;
  // Transactions credited, in order.
  std::vector<std::string> creditedTransactions() const;
  // The form of the last commit received.
  std::map<std::string, std::string> lastCommitForm() const;

 private:
  nlohmann::json commit(const HttpRequest& request);

  DevServer* server_ = nullptr;
  mutable std::mutex mutex_;
  int refusals_ = 0;
  size_t commits_ = 0;
  std::vector<std::string> credited_;
  std::map<std::string, std::string> lastForm_;
};

}  // namespace devserver
