/*
 * Sells crystals through the store's payment queue and loads the offer lists. purchase() queues a
 * payment, the queue calls back with updated transactions, process() commits the bought ones to
 * the payment service, and didFinishTransaction_ carries the outcome back to the waiting
 * purchase() signal. Outside clearPendingTransactions, a bought transaction is finished only after
 * its commit succeeded, so an uncommitted one stays queued for verifyPendingPurchases.
 * commitsInFlight_ keeps these two paths from committing one transaction twice at a time.
 * Asynchronous callbacks hold the manager weakly.
 */
#include "payments/GiftManager.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "account/authorize/KWAuthorizeManager.h"
#include "config/KWContentHost.h"
#include "hub/KWClientStream.h"
#include "live/KWTVManager.h"
#include "net/KWAuthorizeParams.h"
#include "net/KWLoginManager.h"
#include "payments/GiftError.h"
#include "payments/IAPProductsRequest.h"
#include "payments/KRPPaymentWebService.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Encoding.h"
#include "platform/foundation/WeakSelf.h"
#include "protocol/MoxDataAppOauthLoginReply.h"
#include "rx/ProducerBridge.h"
#include "util/KWErrorUtility.h"
#include "util/KWLog.h"
#include "util/KWSignalAdditions.h"
#include "util/ReactiveErrors.h"
#include "webapi/HTTPUtility.h"
#include "webapi/URLSessionProducer.h"

namespace tolvan {

using platform::storekit::PaymentQueue;
using platform::storekit::PaymentTransactionState;
using platform::storekit::Product;

namespace {

platform::Error configDecodingError(const char* what) {
  return platform::Error::described("Tolvan.DecodingError", 0, std::string("Undecodable ") + what);
}

}  // namespace

// The two CDN files are read by their own checked readers.
template <>
struct ReplyDecoder<CrystalTopupMetadataList> {
  // Returns nullopt for success, and `out` is replaced only then. Bytes that are not JSON and a
  // list with one bad entry end in the same error. The specialization must be declared before the
  // code below that instantiates the decoder for this type.
  static KWJSONReadError decode(const platform::Bytes& body, CrystalTopupMetadataList& out,
                                std::string_view) {
    auto parsed = platform::parseBoundedJSON(body);
    auto list = parsed ? CrystalTopupMetadataList::fromJSON(*parsed) : std::nullopt;
    if (!list) return configDecodingError("crystal_topup_ios.json");
    out = std::move(*list);
    return std::nullopt;
  }
};
// Same contract for the quantity list. Both specializations stand outside the unnamed namespace
// because C++ wants them in a namespace that encloses the template.
template <>
struct ReplyDecoder<GiftSendQuantityList> {
  static KWJSONReadError decode(const platform::Bytes& body, GiftSendQuantityList& out, std::string_view) {
    auto parsed = platform::parseBoundedJSON(body);
    auto list = parsed ? GiftSendQuantityList::fromJSON(*parsed) : std::nullopt;
    if (!list) return configDecodingError("gift_send_quantity.json");
    out = std::move(*list);
    return std::nullopt;
  }
};

namespace {

// An address that cannot be formed becomes an error signal, so callers handle it like a failed
// download. The base is read at the call, not at subscription, so a signal keeps the server it was
// made for.
template <class T>
rx::Signal<T> configFileProducer(const std::string& fileName) {
  auto base = GiftManager::configurationBase();
  auto url = base ? platform::URL::parse(*base + fileName) : std::nullopt;
  if (!url) return rx::Signal<T>::error(KWErrorUtility::wrongParamError());
  return rx::toSignal(dataTaskProducerWithRequest<T>(
      HTTPUtility::makeRequest(HTTPMethod::GET, *url, false, nlohmann::json::object(), 60), nullptr));
}

// The offer lists name no user, so all accounts share one unencrypted entry; lastPurchaseOptions
// chooses the opposite for a purchase.
PeekOptions listOptions(const char* path) {
  return {path, CacheShareMode::allUser, EncryptionMode::none};
}

template <class T>
CacheOption<T> listOption(const char* path, rx::Signal<T> source) {
  CacheOption<T> option;
  option.sourceSignal = std::move(source);
  option.timeout = GiftManager::kListTimeout;
  option.peekOpts = listOptions(path);
  return option;
}

}  // namespace

GiftManager::GiftManager(KWClientStream& stream)
    : stream_(stream), paymentService_(std::make_shared<KRPPaymentWebService>()) {}

// Skips the queue when it was never used. The raw pointer is needed here: in a destructor the
// object's shared ownership has already ended.
GiftManager::~GiftManager() {
  if (accessedPaymentQueue_) PaymentQueue::defaultQueue().removeTransactionObserver(this);
}

// Commits that start later use the new service. commit() calls it without a null check, so it must
// not be null.
void GiftManager::setPaymentService(std::shared_ptr<KRPPaymentWebService> service) {
  paymentService_ = std::move(service);
}

// Made at first use; the cache gets the stream weakly and does not keep it alive.
CacheManager& GiftManager::cacheManager() {
  if (!cacheManager_)
    cacheManager_ = std::make_shared<CacheManager>(kCacheDirectory, platform::weakSelf(&stream_));
  return *cacheManager_;
}

// The test server has its own key, so a purchase made there does not trigger a retry on the
// production server, or the other way round.
PeekOptions GiftManager::lastPurchaseOptions() {
  return {KWContentHost::imServerUseTest() ? "lastPurchase.dev" : "lastPurchase", CacheShareMode::oneUser,
          EncryptionMode::xtea};
}

// configFileProducer appends a bare file name to this text, so it has to end with a slash.
std::optional<std::string> GiftManager::configurationBase() {
  auto url = KWContentHost::urlForPath(KWContentHost::envPath(KWContentHost::imServerUseTest(), "tarpo/"));
  if (!url) return std::nullopt;
  return url->absoluteString();
}

// The first access also works out whether buying is allowed. The flag is set beforehand because
// updateEnablePurchase may signal a listener that comes back here.
PaymentQueue& GiftManager::paymentQueue() {
  if (!accessedPaymentQueue_) {
    accessedPaymentQueue_ = true;
    updateEnablePurchase();
  }
  return PaymentQueue::defaultQueue();
}

// This text goes into a payment as applicationUsername and is compared by isMine later, so its
// format must stay the same for payments still in the queue. User ID 0 means nobody is signed in
// and gives "".
std::string GiftManager::accountName() const {
  const uint64_t uid = stream_.currentUserID();
  return uid == 0 ? std::string() : std::to_string(uid);
}

// The empty check matters: without it, a payment that carries no username would belong to whoever
// is signed out.
bool GiftManager::isMine(const platform::storekit::PaymentTransaction& transaction) const {
  const std::string mine = accountName();
  return !mine.empty() && transaction.payment().applicationUsername == mine;
}

// Waiting means paid but not finished, for any account. It reads the default queue directly, since
// going through paymentQueue() would mark the queue as accessed.
std::vector<KWPaymentTransactionPtr> GiftManager::allWaitingTransactions() {
  std::vector<KWPaymentTransactionPtr> out;
  for (const auto& t : PaymentQueue::defaultQueue().transactions())
    if (t->transactionState() == PaymentTransactionState::purchased) out.push_back(t);
  return out;
}

std::vector<KWPaymentTransactionPtr> GiftManager::waitingTransactions() const {
  auto out = allWaitingTransactions();
  std::erase_if(out, [this](const KWPaymentTransactionPtr& t) { return !isMine(*t); });
  return out;
}

// Signals only real changes, so the queue callbacks may call it as often as they like.
void GiftManager::setEnablePurchase(bool enabled) {
  if (enablePurchase_ == enabled) return;
  enablePurchase_ = enabled;
  enablePurchaseChanged_.sendNext(enabled);
}

// Only the signed-in account's unfinished payments turn buying off; another account's do not.
void GiftManager::updateEnablePurchase() {
  setEnablePurchase(waitingTransactions().empty());
}

// Runs one store request per subscription. requests_ owns the request until it answers; the
// callback holds it weakly, because a strong pointer inside its own callback would be a cycle.
rx::Signal<std::vector<Product>> GiftManager::requestProducts(std::vector<std::string> productIDs) {
  using Products = std::vector<Product>;
  std::weak_ptr<GiftManager> weak = platform::weakSelf(this);
  return rx::Signal<Products>::create([weak, productIDs](const rx::Subscriber<Products>& s) {
    auto self = weak.lock();
    if (!self) {
      s.sendError(reactiveError(ReactiveErrors::weakRefIsNil));
      return rx::Disposable();
    }
    auto request = std::make_shared<IAPProductsRequest>(productIDs);
    self->requests_.insert(request);
    std::weak_ptr<IAPProductsRequest> weakRequest = request;
    request->start([weak, weakRequest, s](platform::Result<Products> result) {
      if (auto self = weak.lock(); self && weakRequest.lock()) self->requests_.erase(weakRequest.lock());
      if (!result) return s.sendError(result.error());
      s.sendNext(*result);
      s.sendCompleted();
    });
    // Disposing the signal does not stop the request, which removes itself from requests_ when it
    // answers.
    return rx::Disposable();
  });
}

// Nothing is stored, requested or paid before subscription, and each subscription is a purchase of
// its own. The checks run in order: a signed-in account, no waiting payment, a product the store
// knows, payments allowed. Only then does a payment enter the queue.
rx::Signal<KWPaymentTransactionPtr> GiftManager::purchase(const CrystalTopupOption& option) {
  using Tx = KWPaymentTransactionPtr;
  std::weak_ptr<GiftManager> weak = platform::weakSelf(this);
  return rx::Signal<Tx>::defer([weak, option]() -> rx::Signal<Tx> {
    auto self = weak.lock();
    if (!self) return weakRefIsNilProducer<Tx>();
    // Written before the payment, so a purchase interrupted by the app's end still leaves the
    // entry that retryLastPurchase looks for.
    kw_subscribeEmpty(self->cacheManager().writeValue(option, lastPurchaseOptions()));
    // A payment names the account it is for; without a signed-in user it
    // would be nobody's, paid and never credited.
    const std::string account = self->accountName();
    if (account.empty()) return rx::Signal<Tx>::error(KWErrorUtility::wrongSessionError());
    // Called for its side effect, the first-access setup; the queue itself is used further down.
    self->paymentQueue();
    if (!self->waitingTransactions().empty())
      return rx::Signal<Tx>::error(giftError(GiftError::pendingTransactions));
    return self->requestProducts({option.productID})
        .take(1)
        .flattenMap([weak, account](const std::vector<Product>& products) -> rx::Signal<Tx> {
          auto self = weak.lock();
          if (!self) return weakRefIsNilProducer<Tx>();
          if (products.empty())
            return rx::Signal<Tx>::error(KWErrorUtility::nilResultErrorWithDescription("Empty products!"));
          if (!PaymentQueue::canMakePayments())
            return rx::Signal<Tx>::error(giftError(GiftError::paymentRestriction));
          const Product product = products.front();
          return rx::Signal<Tx>::create([weak, product,
                                         account](const rx::Subscriber<Tx>& s) -> rx::Disposable {
            auto self = weak.lock();
            if (!self) {
              s.sendError(reactiveError(ReactiveErrors::weakRefIsNil));
              return rx::Disposable();
            }
            // Settled by the transaction of this payment only, never by another
            // payment of the same product.
            auto mine = std::make_shared<Tx>();
            // `mine` is empty until the payment is queued, and the filter lets nothing pass while
            // it is. It is shared because the filter runs long after this function has returned.
            auto settle = self->didFinishTransaction_.signal()
                              .filter([mine](const GiftResult& r) { return *mine && r.transaction == *mine; })
                              .take(1)
                              .flattenMap([](const GiftResult& r) -> rx::Signal<Tx> {
                                // The state is checked before r.error: process() reports a failed
                                // transaction with no error in the result, as the reason is in the
                                // transaction itself.
                                if (r.transaction->transactionState() == PaymentTransactionState::failed)
                                  return rx::Signal<Tx>::error(
                                      r.transaction->error().value_or(KWErrorUtility::nilResultError()));
                                if (!r.error) return rx::Signal<Tx>::just(r.transaction);
                                return rx::Signal<Tx>::error(*r.error);
                              });
            // Subscribed before the payment is added, so the listener is in place when the first
            // outcome arrives.
            auto disposable = settle.subscribe(s);
            auto& queue = self->paymentQueue();
            queue.addPayment(product, {product.productIdentifier, 1, account});
            *mine = queue.transactions().back();
            // Disposing ends only the listening. The payment stays in the queue, and process()
            // still commits it.
            return disposable;
          });
        })
        .doNext([weak, option](const Tx&) {
          auto self = weak.lock();
          auto tv = self ? self->stream_.manager<KWTVManager>() : nullptr;
          if (!tv) return;
          // The server's balance replaces this at the next balance request.
          const uint64_t raised = uint64_t{tv->crystalBalance()} + option.totalAmount();
          // Added in 64 bits and capped: a balance of 50 and an offer of 100 + 10 shows 160, while
          // 4294967290 + 110 stops at 4294967295.
          tv->locallyUpdateCrystalBalance(
              static_cast<uint32_t>(std::min<uint64_t>(raised, std::numeric_limits<uint32_t>::max())));
        });
  });
}

// Buying is updated first, so a newly bought transaction already blocks another purchase while its
// commit runs.
void GiftManager::paymentQueueUpdatedTransactions(PaymentQueue&,
                                                  const std::vector<KWPaymentTransactionPtr>& transactions) {
  updateEnablePurchase();
  process(transactions);
}

// Finished transactions leave the queue, and this opens buying again once the account has none
// waiting.
void GiftManager::paymentQueueRemovedTransactions(PaymentQueue&,
                                                  const std::vector<KWPaymentTransactionPtr>&) {
  updateEnablePurchase();
}

// Only the two end states are handled; a transaction in another state stays untouched until the
// queue reports it again.
void GiftManager::process(const std::vector<KWPaymentTransactionPtr>& transactions) {
  for (const auto& t : transactions) {
    switch (t->transactionState()) {
      case PaymentTransactionState::purchased:
        processPurchased(t);
        break;
      case PaymentTransactionState::failed:
        // A failed payment has nothing to commit, so it is finished at once, and before the
        // listeners hear of it.
        paymentQueue().finishTransaction(t);
        didFinishTransaction_.sendNext({t, std::nullopt});
        break;
      default:
        break;
    }
  }
}

// Commits one bought transaction, with a second attempt through verifyPendingPurchases when the
// first fails. Either way one result goes to didFinishTransaction_, unless the manager ends first.
// After two failures the transaction remains in the queue.
void GiftManager::processPurchased(const KWPaymentTransactionPtr& t) {
  // Another account's payment waits for that account's next sign-in.
  if (!isMine(*t)) return;
  // The queue may report a transaction again while its commit is running; a second commit is not
  // started.
  if (t->transactionIdentifier() && commitsInFlight_.count(*t->transactionIdentifier())) return;
  std::weak_ptr<GiftManager> weak = platform::weakSelf(this);
  tokenAndCommit(t).take(1).subscribe(
      lifetime_,
      [weak, t](const KRPPaymentVerifyResponse&) {
        auto self = weak.lock();
        if (!self) return;
        self->didFinishTransaction_.sendNext({t, std::nullopt});
        self->paymentQueue().finishTransaction(t);
      },
      [weak, t](const platform::Error&) {
        // tokenAndCommit has already taken the id out of commitsInFlight_ when this runs,
        // otherwise verifyPendingPurchases would skip the very transaction it has to retry.
        auto self = weak.lock();
        if (!self) return;
        // The second attempt; its success finishes the transaction itself.
        self->verifyPendingPurchases().take(1).subscribe(
            self->lifetime_,
            [weak, t](const rx::Unit&) {
              if (auto self = weak.lock()) self->didFinishTransaction_.sendNext({t, std::nullopt});
            },
            [weak, t](const platform::Error& error) {
              if (auto self = weak.lock()) self->didFinishTransaction_.sendNext({t, iapVerifyFailed(error)});
            });
      });
}

// Fetches a fresh token and commits with it. The work is deferred so that the id is marked as in
// flight at subscription, not while verifyPendingPurchases is still collecting its chains.
rx::Signal<KRPPaymentVerifyResponse> GiftManager::tokenAndCommit(const KWPaymentTransactionPtr& t) {
  using R = KRPPaymentVerifyResponse;
  std::weak_ptr<GiftManager> weak = platform::weakSelf(this);
  return rx::Signal<R>::defer([weak, t]() -> rx::Signal<R> {
    auto self = weak.lock();
    if (!self) return weakRefIsNilProducer<R>();
    const std::string id = t->transactionIdentifier().value_or("");
    self->commitsInFlight_.insert(id);
    // Runs on a value, on an error and on disposal, so a cancelled commit does not leave its id
    // behind and block later attempts. Erasing an absent id does nothing.
    auto done = [weak, id] {
      if (auto self = weak.lock()) self->commitsInFlight_.erase(id);
    };
    return self->requestOauthToken()
        .take(1)
        .flattenMap([weak, t](const OauthToken& token) -> rx::Signal<R> {
          auto self = weak.lock();
          if (!self) return weakRefIsNilProducer<R>();
          return self->commit(token, t);
        })
        .doNext([done](const R&) { done(); })
        .doError([done](const platform::Error&) { done(); })
        .doDisposed(done);
  });
}

// Commits the signed-in account's waiting transactions and finishes each one that succeeds. The
// product request comes first: its list is ignored, even when empty, but its failure ends the
// attempt before any commit.
rx::Signal<rx::Unit> GiftManager::verifyPendingPurchases() {
  using U = rx::Unit;
  std::weak_ptr<GiftManager> weak = platform::weakSelf(this);
  return requestProducts({kVerifyProductID})
      .take(1)
      .flattenMap([weak](const std::vector<Product>&) -> rx::Signal<U> {
        auto self = weak.lock();
        if (!self) return weakRefIsNilProducer<U>();
        self->paymentQueue();
        std::vector<rx::Signal<U>> chains;
        for (const auto& t : self->waitingTransactions()) {
          // A transaction whose commit runs already is settled by that commit.
          if (t->transactionIdentifier() && self->commitsInFlight_.count(*t->transactionIdentifier()))
            continue;
          chains.push_back(self->tokenAndCommit(t).take(1).map([weak, t](const KRPPaymentVerifyResponse&) {
            if (auto self = weak.lock()) self->paymentQueue().finishTransaction(t);
            return U{};
          }));
        }
        // With nothing left to commit this is a success, and the balance is not requested.
        if (chains.empty()) return rx::Signal<U>::just(U{});
        // collect() waits for all chains, so the result is a single value. The first error ends
        // the merged signal without a balance request, though transactions finished before it stay
        // finished.
        return rx::Signal<U>::merge(chains).collect().map([weak](const std::vector<U>&) {
          auto self = weak.lock();
          auto tv = self ? self->stream_.manager<KWTVManager>() : nullptr;
          if (tv) kw_subscribeEmpty(tv->requestCrystalBalance());
          return U{};
        });
      });
}

// Finishes bought transactions of every account without a commit. allWaitingTransactions returns a
// new vector, so the loop does not walk the queue while finishing changes it.
void GiftManager::clearPendingTransactions() {
  auto& queue = paymentQueue();
  for (const auto& t : allWaitingTransactions()) queue.finishTransaction(t);
  updateEnablePurchase();
}

// Each owner is counted, but the observer is added once. With two owners, the first end lowers the
// count from 2 to 1 and changes nothing; the second brings it to 0 and removes the observer. Needs
// a shared_ptr to the manager, because of shared_from_this().
void GiftManager::startObservingPayments(const platform::Lifetime& owner) {
  auto& queue = paymentQueue();
  ++observingOwners_;
  if (!observing_) {
    observing_ = true;
    queue.addTransactionObserver(shared_from_this());
  }
  std::weak_ptr<GiftManager> weak = platform::weakSelf(this);
  lifetime_.add(owner.observeEnd([weak] {
    auto self = weak.lock();
    if (!self || --self->observingOwners_ > 0) return;
    self->observing_ = false;
    PaymentQueue::defaultQueue().removeTransactionObserver(self.get());
  }));
  auto login = stream_.manager<KWLoginManager>();
  if (!login) return;
  // Ends with the owner or with the manager, whichever goes first.
  login->onTCPLogin().takeUntil(owner).subscribe(lifetime_, [weak](const rx::Unit&) {
    if (auto self = weak.lock()) self->retryLastPurchase();
  });
}

// The stored option only tells that a purchase was once started. What gets committed comes from
// the queue's waiting transactions, not from this entry.
void GiftManager::retryLastPurchase() {
  auto last = cacheManager().peekValueSync<CrystalTopupOption>(lastPurchaseOptions());
  if (!last) return;
  KWLog::KWLogInfoSelf(KWLogSource::ofClass("GiftManager"), "retryLastPurchase", KWLogLevelInfo,
                       "Retrying upon TCPLogin as there is a lastPurchase: %@", last->description());
  // The retry ends with this manager: when the session goes while the store
  // has not answered, nothing would ever end a detached one.
  verifyPendingPurchases().subscribe(
      lifetime_, [](const rx::Unit&) {}, [](const platform::Error&) {});
}

// Asks for a token of the live app, for the sandbox on the test server and for production
// otherwise. The commit needs both the token and the open ID, so a reply lacking either is an
// error.
rx::Signal<OauthToken> GiftManager::requestOauthToken() {
  auto authorize = stream_.manager<KWAuthorizeManager>();
  if (!authorize) return rx::Signal<OauthToken>::error(KWErrorUtility::nilResultError());
  auto params = std::make_shared<KWAuthorizeParams>();
  const std::string app = std::to_string(KWTVManager::liveAppID);
  params->appID = app;
  params->redirectURI = "krp" + app;
  params->version = "1.0";
  params->environment = KWContentHost::imServerUseTest() ? "sandbox" : "production";
  params->responseType = kOauthResponseToken;
  return authorize->requestAuthorizeWithParams(params).flattenMap(
      [](const std::shared_ptr<MoxDataAppOauthLoginReply>& reply) -> rx::Signal<OauthToken> {
        if (!reply || !reply->responseData() || !reply->openId())
          return rx::Signal<OauthToken>::error(KWErrorUtility::nilResultError());
        return rx::Signal<OauthToken>::just({*reply->responseData(), *reply->openId()});
      });
}

// Sends the receipt with the transaction's ID to the payment service. A missing ID or an
// unreadable receipt fails before any request is made.
rx::Signal<KRPPaymentVerifyResponse> GiftManager::commit(const OauthToken& token,
                                                         const KWPaymentTransactionPtr& transaction) {
  using R = KRPPaymentVerifyResponse;
  std::optional<std::string> id;
  // A transaction that refers to an original one is committed under the original's ID, so the
  // server sees the ID of the first payment.
  if (const auto& original = transaction->originalTransaction();
      original && original->transactionIdentifier())
    id = original->transactionIdentifier();
  else
    id = transaction->transactionIdentifier();
  if (!id) return rx::Signal<R>::error(KWErrorUtility::nilResultError());
  auto receipt = platform::readFile(PaymentQueue::appStoreReceiptPath(), 1 << 20);
  if (!receipt) return rx::Signal<R>::error(KWErrorUtility::nilResultError());
  KRPPaymentVerifyParams params(KWTVManager::liveAppID, token.openID, token.accessToken,
                                platform::base64Encode(*receipt), *id, 0, 0);
  return paymentService_->verify(params);
}

// Joins the store's products with the file's amounts by exact product ID. The order and the price
// come from the store; when the file lists an ID twice, the first entry counts. Products without
// an entry are left out.
CrystalTopupOptionList GiftManager::makeTopupOptions(const std::vector<Product>& products,
                                                     const CrystalTopupMetadataList& metadataList) {
  CrystalTopupOptionList list;
  for (const auto& product : products) {
    auto item =
        std::find_if(metadataList.items.begin(), metadataList.items.end(),
                     [&](const CrystalTopupMetadata& m) { return m.productID == product.productIdentifier; });
    if (item == metadataList.items.end()) continue;
    list.options.push_back({product.productIdentifier, item->originalAmount, item->extraAmount,
                            product.priceLocale, product.price});
  }
  return list;
}

// Two caches in a row: the metadata file's, and that of the finished options. Each metadata list
// that arrives, cached or updated, starts a new product request, and flattenMapLatest drops the
// one still running for the older list.
rx::Signal<CrystalTopupOptionList> GiftManager::crystalTopupOptions() {
  std::weak_ptr<GiftManager> weak = platform::weakSelf(this);
  auto metadata = cacheManager().cachedThenUpdated(listOption<CrystalTopupMetadataList>(
      "crystalTopupMetadataList", configFileProducer<CrystalTopupMetadataList>("crystal_topup_ios.json")));
  auto joined = metadata.flattenMapLatest(
      [weak](const CrystalTopupMetadataList& list) -> rx::Signal<CrystalTopupOptionList> {
        auto self = weak.lock();
        if (!self) return weakRefIsNilProducer<CrystalTopupOptionList>();
        std::vector<std::string> ids;
        for (const auto& item : list.items) ids.push_back(item.productID);
        // An empty file means no offers, so the store is not asked.
        if (ids.empty()) return rx::Signal<CrystalTopupOptionList>::just({});
        return self->requestProducts(ids).take(1).map(
            [list](const std::vector<Product>& products) { return makeTopupOptions(products, list); });
      });
  // Caching the joined list as well lets the last known offers appear before the store has
  // answered.
  return cacheManager().cachedThenUpdated(
      listOption<CrystalTopupOptionList>("crystalTopupOptionList", joined));
}

// Needs no store data, so the downloaded file is cached as it is decoded, with the same timeout as
// the offers.
rx::Signal<GiftSendQuantityList> GiftManager::cachedGiftSendQuantityList() {
  return cacheManager().cachedThenUpdated(listOption<GiftSendQuantityList>(
      "giftSendQuantityList", configFileProducer<GiftSendQuantityList>("gift_send_quantity.json")));
}

}  // namespace tolvan
