#pragma once
// The crystal purchases of a login session (the hub's managerGift, made anew
// for every session): the store's products, the purchase of a top-up offer
// through the store's payment queue, the receipt commit to the payment
// service with a token of the live app (the app OAuth login over the
// messenger), the locally raised live balance, and the retry of a purchase
// whose commit failed: once at once, then at every messenger login while a
// top-up screen is open. It also loads the top-up offers and the gift
// quantities of the content CDN (kept 300 s in the cache "Gifting"): the
// gift keyboard's port KWGiftQuantities (live/gifts), as the testers'
// KWPendingPurchases (settings/ports) is its clearing of waiting purchases.
//
// A purchase is settled by the transaction of its own payment. Each payment
// names the account that made it (its user id, kept with the transaction in
// the store's queue and in the receipt's entry): only that account commits
// it, is held back by it while it waits, and is credited for it; another
// account signed in on the same device buys freely meanwhile. The manager
// observes the queue once however many screens ask, and never commits a
// transaction whose commit is in flight. Main loop only.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "live/gifts/GiftSendQuantityList.h"
#include "live/gifts/KWGiftQuantities.h"
#include "payments/CrystalTopupRecords.h"
#include "payments/KRPPaymentRecords.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Lifetime.h"
#include "platform/storekit/PaymentQueue.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"
#include "settings/ports/KWPendingPurchases.h"
#include "util/CacheManager.h"

namespace tolvan {

class IAPProductsRequest;
class KRPPaymentWebService;
class KWClientStream;

using KWPaymentTransactionPtr = std::shared_ptr<const platform::storekit::PaymentTransaction>;

struct GiftResult {
  KWPaymentTransactionPtr transaction;
  std::optional<platform::Error> error;  // IAPError.verifyFailed; none when committed or the payment failed
};

class GiftManager : public platform::storekit::PaymentTransactionObserver,
                    public KWGiftQuantities,
                    public KWPendingPurchases,
                    public std::enable_shared_from_this<GiftManager> {
 public:
  static constexpr const char* kCacheDirectory = "Gifting";
  static constexpr const char* kVerifyProductID = "tarpo.crystals.1";
  static constexpr double kListTimeout = 300;

  explicit GiftManager(KWClientStream& stream);
  ~GiftManager() override;
  KWClientStream& stream() const { return stream_; }

  rx::Signal<std::vector<platform::storekit::Product>> requestProducts(std::vector<std::string> productIDs);
  // One value (the committed transaction), or a failure: IAPError.verifyFailed,
  // the payment's own error, GiftError, "Empty products!", the products error,
  // or the wrong-session error without a signed-in user.
  rx::Signal<KWPaymentTransactionPtr> purchase(const CrystalTopupOption& option);
  void process(const std::vector<KWPaymentTransactionPtr>& transactions);
  rx::Signal<rx::Unit> verifyPendingPurchases();
  void updateEnablePurchase();
  // Finishes every waiting transaction uncredited, whichever account it is for (the
  // testers' row only).
  void clearPendingTransactions() override;
  // Observes the queue and retries at every messenger login while `owner` lasts.
  void startObservingPayments(const platform::Lifetime& owner);
  rx::Signal<OauthToken> requestOauthToken();
  rx::Signal<KRPPaymentVerifyResponse> commit(const OauthToken& token,
                                              const KWPaymentTransactionPtr& transaction);
  void retryLastPurchase();

  bool enablePurchase() const { return enablePurchase_; }
  // Each new value of enablePurchase (the current one is not sent).
  rx::Signal<bool> enablePurchaseChanges() const { return enablePurchaseChanged_.signal(); }
  rx::Signal<GiftResult> didFinishTransaction() const { return didFinishTransaction_.signal(); }

  rx::Signal<CrystalTopupOptionList> crystalTopupOptions();
  rx::Signal<GiftSendQuantityList> cachedGiftSendQuantityList() override;
  static CrystalTopupOptionList makeTopupOptions(const std::vector<platform::storekit::Product>& products,
                                                 const CrystalTopupMetadataList& metadataList);
  // "https://<cdn>/zub/tarpo/" (or "/zub_dev/tarpo/" on the test servers).
  static std::optional<std::string> configurationBase();

  // Tests: the payment service client in place of the configured one.
  void setPaymentService(std::shared_ptr<KRPPaymentWebService> service);
  CacheManager& cacheManager();
  static PeekOptions lastPurchaseOptions();

  void paymentQueueUpdatedTransactions(platform::storekit::PaymentQueue& queue,
                                       const std::vector<KWPaymentTransactionPtr>& transactions) override;
  void paymentQueueRemovedTransactions(platform::storekit::PaymentQueue& queue,
                                       const std::vector<KWPaymentTransactionPtr>& transactions) override;

 private:
  platform::storekit::PaymentQueue& paymentQueue();
  // The signed-in user's account name: the user id in decimal, empty for none.
  std::string accountName() const;
  bool isMine(const platform::storekit::PaymentTransaction& transaction) const;
  // The waiting transactions of this account, and of every account.
  std::vector<KWPaymentTransactionPtr> waitingTransactions() const;
  static std::vector<KWPaymentTransactionPtr> allWaitingTransactions();
  void setEnablePurchase(bool enabled);
  void processPurchased(const KWPaymentTransactionPtr& transaction);
  // Token and commit of one transaction, marked in flight meanwhile.
  rx::Signal<KRPPaymentVerifyResponse> tokenAndCommit(const KWPaymentTransactionPtr& transaction);

  KWClientStream& stream_;
  std::set<std::shared_ptr<IAPProductsRequest>> requests_;
  rx::Subject<GiftResult> didFinishTransaction_;
  std::shared_ptr<KRPPaymentWebService> paymentService_;
  std::shared_ptr<CacheManager> cacheManager_;
  bool enablePurchase_ = true;
  rx::Subject<bool> enablePurchaseChanged_;
  bool accessedPaymentQueue_ = false;
  bool observing_ = false;
  int observingOwners_ = 0;
  std::set<std::string> commitsInFlight_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
