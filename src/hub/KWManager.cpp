#include "hub/KWManager.h"

#include <nlohmann/json.hpp>

#include "hub/KWCachedObject.h"
#include "hub/KWClientStream.h"
#include "hub/KWManagerCacheState.h"
#include "hub/KWManagerErrors.h"
#include "hub/KWNonSessionManager.h"
#include "platform/foundation/RunLoop.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

std::string describeItem(const void* item) {
  return logArgument(item);
}

}  // namespace

std::shared_ptr<KWManagerBlockItem> KWManagerBlockItem::withBlock(KWManagerBlock callback) {
  return std::make_shared<KWManagerBlockItem>(
      KWManagerBlockItem{std::move(callback), platform::clock().now()});
}

KWManager::KWManager(KWClientStream& stream, std::string className, std::shared_ptr<KWBaseCoreData> storage)
    : stream_(stream), className_(std::move(className)), storage_(std::move(storage)) {}

KWManager::~KWManager() {
  KWLog::KWLogInfoSelf(KWLogSource::instance(className_, this), "dealloc", KWLogLevelDebug,
                       "Deallocing  Manager");
}

void KWManager::joinStreamBus() {
  TOLVAN_ASSERT_MAIN();
  stream_.multicastDelegate().addDelegate(shared_from_this(), rx::Scheduler::main());
}

void KWManager::endSession() {
  TOLVAN_ASSERT_MAIN();
  sessionLifetime_.end();
}

void KWManager::willLogout() {
  TOLVAN_ASSERT_MAIN();
  requestIDMap_.reset();
  if (!dynamic_cast<KWNonSessionManager*>(this)) stream_.multicastDelegate().removeDelegate(this);
}

platform::Error KWManager::kNilParamError() const {
  return {className_ + " nil param error", kKWNilParamErrorCode};
}

void KWManager::addRequestID(const std::string& requestID, KWManagerBlock block) {
  TOLVAN_ASSERT_MAIN();
  addRequestID(requestID, defaultTimeout(), std::move(block));
}

void KWManager::addRequestID(const std::string& requestID, platform::Duration timeout, KWManagerBlock block) {
  TOLVAN_ASSERT_MAIN();
  KWLog::KWLogInfoSelf(KWLogSource::instance(className_, this),
                       "addRequestID:timeout:invokeBlock:", KWLogLevelInfo, "add request : %@", requestID);
  if (block) addBlock(std::move(block), requestID);
  std::weak_ptr<KWManager> weak = weak_from_this();
  platform::dispatchMainAfter(timeout, [weak, requestID] {
    if (auto self = weak.lock()) self->timeoutRequestID(requestID);
  });
}

void KWManager::addBlock(KWManagerBlock block, const std::string& requestID) {
  TOLVAN_ASSERT_MAIN();
  if (!block || requestID.empty()) return;
  if (!requestIDMap_)
    requestIDMap_ =
        std::make_unique<std::map<std::string, std::deque<std::shared_ptr<KWManagerBlockItem>>>>();
  auto item = KWManagerBlockItem::withBlock(std::move(block));
  (*requestIDMap_)[requestID].push_back(item);
  KWLog::KWLogInfoSelf(KWLogSource::instance(className_, this), "addBlock:forRequestID:", KWLogLevelInfo,
                       "Added Block For %@: %@", requestID, describeItem(item.get()));
}

void KWManager::timeoutRequestID(const std::string& requestID) {
  auto item = peekBlockItemForRequestID(requestID);
  if (!item || !item->block) return;
  const auto waited = platform::clock().now() - item->addTime;
  if (waited < defaultTimeout()) return;
  KWLog::KWLogInfoSelf(KWLogSource::instance(className_, this), "timeoutRequestID:", KWLogLevelInfo,
                       "timing out requestID: %@", requestID);
  dequeueBlockItemForRequestID(requestID);
  item->block(nullptr, manager_timeoutError());
}

void KWManager::timeoutAllRequestIDs() {
  TOLVAN_ASSERT_MAIN();
  for (const auto& requestID : allRequestIDs()) timeoutRequestID(requestID);
  if (requestIDMap_) requestIDMap_->clear();
}

void KWManager::invokeItem(const nlohmann::json& result, const std::string& requestID) {
  TOLVAN_ASSERT_MAIN();
  KWLog::KWLogInfoSelf(KWLogSource::instance(className_, this), "invokeItem:asRequestID:", KWLogLevelInfo,
                       "invoke request : %@", requestID);
  auto item = dequeueBlockItemForRequestID(requestID);
  if (item && item->block) item->block(result, std::nullopt);
}

std::shared_ptr<KWManagerBlockItem> KWManager::dequeueBlockItemForRequestID(const std::string& requestID) {
  if (!requestIDMap_) return nullptr;
  auto it = requestIDMap_->find(requestID);
  if (it == requestIDMap_->end() || it->second.empty()) return nullptr;
  auto item = it->second.front();
  it->second.pop_front();
  if (it->second.empty()) requestIDMap_->erase(it);
  KWLog::KWLogInfoSelf(KWLogSource::instance(className_, this),
                       "dequeueBlockItemForRequestID:", KWLogLevelInfo, "Dequeued Block For %@: %@",
                       requestID, describeItem(item.get()));
  return item;
}

KWManagerBlock KWManager::dequeueBlockForRequestID(const std::string& requestID) {
  auto item = dequeueBlockItemForRequestID(requestID);
  return item ? item->block : KWManagerBlock();
}

std::shared_ptr<KWManagerBlockItem> KWManager::peekBlockItemForRequestID(const std::string& requestID) const {
  if (!requestIDMap_) return nullptr;
  auto it = requestIDMap_->find(requestID);
  if (it == requestIDMap_->end() || it->second.empty()) return nullptr;
  return it->second.front();
}

KWManagerBlock KWManager::peekBlockForRequestID(const std::string& requestID) const {
  auto item = peekBlockItemForRequestID(requestID);
  return item ? item->block : KWManagerBlock();
}

bool KWManager::hasSubscriberForRequestID(const std::string& requestID) const {
  return requestIDMap_ && requestIDMap_->count(requestID) > 0;
}

std::vector<std::string> KWManager::allRequestIDs() const {
  std::vector<std::string> ids;
  if (!requestIDMap_) return ids;
  for (const auto& [id, items] : *requestIDMap_) ids.push_back(id);
  return ids;
}

void KWManager::invokeBlock(const KWManagerBlock& block, const platform::Error& error) {
  if (block) block(nullptr, error);
}

void KWManager::invokeBlock(const KWManagerBlock& block, const nlohmann::json& message,
                            const platform::Error& error) {
  if (block) block(message, error);
}

}  // namespace tolvan
