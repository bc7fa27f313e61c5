/*
 * Runs queued requests a few at a time and hands each result to its completion. A request moves
 * from requests_ to pending_ in checkAndProcessQueue; onAnswer takes it out again and calls
 * checkAndProcessQueue for the next one. The answered flag on the item, shared by onAnswer,
 * removeAllRequest and the handler that can outlive the queue, keeps a completion from running
 * twice. A queue must be owned by a shared_ptr, because the weak handlers and shared_from_this
 * depend on it.
 */
#include "webapi/URLConnectionQueue.h"

#include "platform/foundation/Redaction.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/net/URLSession.h"
#include "util/KWErrorUtility.h"
#include "util/KWLog.h"
#include "webapi/KWURLConnection.h"
#include "webapi/KWWebUtility.h"
#include "webapi/RZURLConnection.h"

namespace tolvan {

std::string URLConnectionItem::description() const {
  return request.method + ":" + platform::redact(request.url);
}

URLConnectionQueue::URLConnectionQueue(std::string className, bool traced, platform::net::URLSession* session)
    : className_(std::move(className)), traced_(traced), session_(session) {}

URLConnectionQueue::~URLConnectionQueue() = default;

template <class... Args>
void URLConnectionQueue::trace(std::string_view selector, std::string_view format,
                               const Args&... args) const {
  // Untraced queues and a missing log sink end here, before anything is formatted; the arguments
  // have been evaluated by then.
  if (!traced_ || !KWLog::hasSink()) return;
  KWLog::KWLogInfoSelf(KWLogSource::instance(className_, this), selector, KWLogLevelVerbose, format, args...);
}

void URLConnectionQueue::addRequest(platform::net::URLRequest request, KWURLConnectionCompletion completion) {
  // Such a request never enters requests_, so it takes no slot and removeAllRequest cannot cancel
  // it.
  if (request.properties.count(kKWUnwritableBodyProperty)) {
    // Answered on a later turn, as every other request.
    platform::dispatchMain([completion = std::move(completion)] {
      if (completion)
        completion(std::nullopt, {},
                   platform::Error::described(kKWClientErrorDomain, KWErrorUtility::wrongParamError().code(),
                                              "The request's parameters cannot be written as JSON."));
    });
    return;
  }
  auto item = std::make_shared<URLConnectionItem>();
  item->request = std::move(request);
  item->completion = std::move(completion);
  trace("addRequest:completion:", "Adding request %@", item->description());
  requests_.push_back(std::move(item));
  checkAndProcessQueue();
}

void URLConnectionQueue::checkAndProcessQueue() {
  trace("checkAndProcessQueue", "Queue Status:%@ %@", requests_.size(), pending_.size());
  // One call starts at most one request, which is enough because each add and each answer makes
  // its own call: with 3 pending, a fourth request waits until an answer brings pending_ down to
  // 2.
  if (pending_.size() >= kMaxInFlight) {
    trace("checkAndProcessQueue", "Exceeding, wait wait wait");
    return;
  }
  if (requests_.empty()) return;
  auto item = requests_.front();
  requests_.pop_front();
  pending_.push_back(item);
  trace("checkAndProcessQueue", "\n Sending Request \n (%@) \n", item->description());
  platform::net::URLSession& session = session_ ? *session_ : platform::net::URLSession::shared();
  std::weak_ptr<URLConnectionQueue> weakSelf = platform::weakSelf(this);
  item->task = session.dataTask(
      item->request,
      [weakSelf, item](const std::optional<platform::net::HTTPURLResponse>& response,
                       const platform::Bytes& body, const std::optional<platform::Error>& error) {
        if (auto self = weakSelf.lock()) {
          self->onAnswer(item, response, body, error);
          return;
        }
        // The queue is gone: still answer what it had sent.
        if (item->answered) return;
        item->answered = true;
        item->task.reset();
        if (item->completion) std::exchange(item->completion, nullptr)(response, body, error);
      });
  item->task->resume();
}

void URLConnectionQueue::onAnswer(const std::shared_ptr<URLConnectionItem>& item,
                                  const std::optional<platform::net::HTTPURLResponse>& response,
                                  const platform::Bytes& body, const std::optional<platform::Error>& error) {
  // The handler captures item and item holds the task, so the item's side of that link is released
  // first, even for a dropped request.
  item->task.reset();
  if (item->answered) return;  // dropped by removeAllRequest and answered then
  item->answered = true;
  if (traced_) KWWebUtility::logResponse(response, error, body);
  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    if (*it == item) {
      pending_.erase(it);
      break;
    }
  }
  // Keep the queue alive while the callback runs (it may drop its owner).
  auto keep = shared_from_this();
  if (item->completion) std::exchange(item->completion, nullptr)(response, body, error);
  // The slot was freed before the completion ran, so a request added inside it may already have
  // started the next waiting one; this call then finds pending_ full and returns.
  checkAndProcessQueue();
}

void URLConnectionQueue::removeAllRequest() {
  std::deque<std::shared_ptr<URLConnectionItem>> dropped;
  // Both lists are emptied before any completion runs, so a request added from a completion joins
  // fresh lists and is not cancelled by this loop. In-flight items are answered first, then the
  // waiting ones in order.
  dropped.swap(pending_);
  for (auto& item : requests_) dropped.push_back(std::move(item));
  requests_.clear();
  auto keep = shared_from_this();
  const platform::Error cancelled = platform::Error::cancelled();
  for (const auto& item : dropped) {
    if (item->answered) continue;
    // Set before the cancel, so an answer the session still delivers for this task stops at the
    // check in onAnswer.
    item->answered = true;
    if (auto task = std::exchange(item->task, nullptr)) task->cancel();
    if (item->completion)
      std::exchange(item->completion, nullptr)(std::nullopt, platform::Bytes{}, cancelled);
  }
}

std::shared_ptr<KWURLConnection> KWURLConnection::create(platform::net::URLSession* session) {
  return std::shared_ptr<KWURLConnection>(new KWURLConnection(session));
}
KWURLConnection::KWURLConnection(platform::net::URLSession* session)
    : URLConnectionQueue("KWURLConnection", true, session) {}

const std::shared_ptr<RZURLConnection>& RZURLConnection::sharedInstance() {
  // Built on first use; with a null session, checkAndProcessQueue picks the shared URL session at
  // each start.
  static const std::shared_ptr<RZURLConnection> instance(new RZURLConnection(nullptr));
  return instance;
}
std::shared_ptr<RZURLConnection> RZURLConnection::create(platform::net::URLSession* session) {
  // The constructor is private, so std::make_shared could not reach it.
  return std::shared_ptr<RZURLConnection>(new RZURLConnection(session));
}
RZURLConnection::RZURLConnection(platform::net::URLSession* session)
    : URLConnectionQueue("RZURLConnection", false, session) {}

}  // namespace tolvan
