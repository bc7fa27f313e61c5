/*
 * Turns logged commands into signed records, stores them and uploads them in batches. logCmd trims
 * its texts on the calling thread and queues the rest; a record that brings the unsent count to
 * the threshold starts a send cycle, as do the timer and sendLogData. isSending allows one upload
 * at a time: sendCycle sets it, and finishSending clears it after removing the sent records on
 * success. App state notifications queue a write of the list to disk.
 */
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "frameworks/analytics/OADataManager.h"
#include "frameworks/analytics/OAHttpManager.h"
#include "frameworks/analytics/OALogData.h"
#include "frameworks/analytics/OALogger.h"
#include "frameworks/analytics/OASignGenerator.h"
#include "frameworks/analytics/OAText.h"
#include "frameworks/analytics/OrtAnalytics.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/WeakSelf.h"

namespace tolvan {
namespace {
constexpr const char* kRecordFileName = "OrtAnalytics#V2";
constexpr const char* kDidEnterBackground = "UIApplicationDidEnterBackgroundNotification";
constexpr const char* kWillResignActive = "UIApplicationWillResignActiveNotification";

std::string timestampText(OATracker::Date date) {
  // Whole seconds; fractions dropped towards zero as an integer conversion does.
  const double seconds = std::chrono::duration<double>(date.time_since_epoch()).count();
  return std::to_string(static_cast<int64_t>(seconds));
}
}  // namespace

// Everything but the trimming runs on `logQueue`; the timer and the upload
// completion run on the main loop and hop onto the queue.
struct OATracker::Impl : std::enable_shared_from_this<OATracker::Impl> {
  // httpManager is built from the member url because url_ has been moved from by then, so url must
  // stay declared before it.
  Impl(std::string trackingID_, std::string deviceID_, bool compress_, std::string url_, int64_t threshold,
       double interval)
      : trackingID(std::move(trackingID_)),
        deviceID(std::move(deviceID_)),
        url(std::move(url_)),
        requestThreshold(threshold),
        requestInterval(interval),
        compress(compress_),
        httpManager(url),
        dataManager(kRecordFileName, static_cast<size_t>(kOrtAnalyticsMaxStoredRecords)) {}

  ~Impl() {
    // Run what is queued while the members its tasks use are still alive.
    logQueue.reset();
    // The tasks just drained may have queued file writes, which use dataManager and must end
    // before it is destroyed.
    dataManager.waitForWrites();
  }

  void log(std::string_view message) const { logger.log(message); }

  void record(std::string cmd, std::string description, int64_t uid, std::string country, Date date,
              std::string appVersion) {
    auto data = std::make_shared<OALogData>();
    data->cmd = std::move(cmd);
    data->value = std::move(description);
    data->country = std::move(country);
    data->uid = uid;
    data->timestamp = timestampText(date);
    // The prefix exists only in the record; the tracker's deviceID() returns the id without it.
    data->deviceID = "APPLE_" + deviceID;
    data->appVersion = std::move(appVersion);
    // Signed last, because the signature covers the fields set above, except the description. It
    // always has a value here: its required fields are set and the constructor rejects an empty
    // tracking id.
    data->sign = OASignGenerator::sha256SignForData(*data, trackingID);
    log("cmd " + *data->cmd + ", desc " + *data->value + ", country " + *data->country + ", uid " +
        std::to_string(uid) + ", timestamp " + *data->timestamp + ", deviceID " + *data->deviceID +
        ", appVersion " + *data->appVersion + ", sign " + data->sign.value_or(""));
    dataManager.save(data);
    const size_t count = dataManager.dataCount();
    log("Current unsent data count " + std::to_string(count));
    // With a threshold of 5 the fifth unsent record starts a cycle, and so does each later one
    // while the count stays at 5 or more. The comparison is signed, so a negative threshold is met
    // by every record.
    if (static_cast<int64_t>(count) >= requestThreshold) sendCycle();
  }

  void sendCycle() {
    log("Trying to send data");
    // Cycles run on logQueue, so this check and the store below cannot interleave with another
    // cycle. The flag is atomic because isSending() reads it from other threads.
    if (isSending.load()) return;
    // Must return before the flag is set, since only finishSending clears it and that needs an
    // upload.
    if (dataManager.dataCount() == 0) return;
    isSending.store(true);
    auto all = dataManager.allData();
    // If the limit were 100 with 250 records unsent, this would take the oldest 100. The other 150
    // wait for a later trigger, as finishing an upload starts no new cycle.
    const size_t batch = std::min(all.size(), static_cast<size_t>(kOrtAnalyticsMaxBatchRecords));
    // The snapshot holds the same record pointers as the store, which removeData needs to find
    // them again.
    auto snapshot = std::make_shared<std::vector<OADataManager::Record>>(all.begin(), all.begin() + batch);
    nlohmann::json array = nlohmann::json::array();
    for (const auto& record : *snapshot) array.push_back(record->jsonDict());
    log("Sending log data " + std::to_string(snapshot->size()) + "...");
    // The upload keeps the tracker's state and its snapshot until it has completed.
    // A tracker destroyed meanwhile ignores the answer; its records stay unsent.
    httpManager.postJSONData(
        array.dump(), compress, [weak = platform::weakSelf(this), snapshot](bool success) {
          if (auto self = weak.lock()) {
            self->async([snapshot, success](Impl& impl) { impl.finishSending(*snapshot, success); });
          }
        });
  }

  void finishSending(const std::vector<OADataManager::Record>& snapshot, bool success) {
    log("Sending complete");
    // After a failure the records stay listed and a later cycle sends them again. Records saved
    // during the upload are not in the snapshot, so they stay too.
    if (success) dataManager.removeData(snapshot);
    log("Unsend data count " + std::to_string(dataManager.dataCount()) + " after sending");
    // Cleared after the removal, so a thread that sees the flag drop after a successful upload
    // finds the sent records already gone.
    isSending.store(false);
  }

  // Tasks hold no reference: ~Impl drains the queue before anything they use
  // goes, and so never runs on the queue's own thread.
  void async(std::function<void(Impl&)> work) {
    logQueue->async([this, work = std::move(work)] { work(*this); });
  }

  const std::string trackingID;
  const std::string deviceID;
  const std::string url;
  const int64_t requestThreshold;
  const double requestInterval;
  const bool compress;
  std::atomic<bool> isSending{false};
  OALogger& logger = OALogger::sharedInstance();
  OAHttpManager httpManager;
  OADataManager dataManager;
  std::shared_ptr<platform::Timer> timer;
  std::vector<platform::Subscription> observers;
  // Held by pointer so that ~Impl can drain the queue ahead of the other members.
  std::unique_ptr<platform::SerialQueue> logQueue =
      std::make_unique<platform::SerialQueue>("com.ortanalytics.tracker");
};

OATracker::OATracker(std::string_view trackingID, std::string_view deviceID, bool compress,
                     std::string_view url, int64_t requestThreshold, double requestInterval) {
  if (trackingID.empty() || deviceID.empty() || url.empty() || requestThreshold == 0) {
    throw std::invalid_argument("Invalid arguement: ID, DeviceID, URL or requestThreshold invalid");
  }
  impl_ = std::make_shared<Impl>(std::string(trackingID), std::string(deviceID), compress, std::string(url),
                                 requestThreshold, requestInterval);
  // Besides starting the timer this queues a first send cycle, which loads the stored file and
  // uploads records left by an earlier run.
  startPeriodicUpdate();
  // The observers are stored in Impl, so a strong pointer in their handlers would form a cycle and
  // keep Impl alive.
  std::weak_ptr<Impl> weak = impl_;
  for (const char* name : {kDidEnterBackground, kWillResignActive}) {
    impl_->observers.push_back(platform::NotificationCenter::defaultCenter().addObserverForName(
        name, nullptr, platform::NotificationCenter::Delivery::posting(),
        [weak](const platform::Notification&) {
          if (auto impl = weak.lock()) impl->async([](Impl& i) { i.dataManager.writeDataToDisk(); });
        }));
  }
}

// Timer and observers go first so that they queue nothing new. impl_ is released after this body,
// and tasks already queued still run in ~Impl; no extra write to disk is added.
OATracker::~OATracker() {
  stopPeriodicUpdate();
  impl_->observers.clear();
}

// Each shorter overload fills in one default and calls the next: uid 0, empty country, current
// time, empty app version.
void OATracker::logCmd(std::string_view cmd, std::string_view description) {
  logCmd(cmd, description, 0);
}

void OATracker::logCmd(std::string_view cmd, std::string_view description, int64_t uid) {
  logCmd(cmd, description, uid, "");
}

void OATracker::logCmd(std::string_view cmd, std::string_view description, int64_t uid,
                       std::string_view country) {
  // The time is read on the calling thread, so a wait in the queue does not shift the timestamp.
  logCmd(cmd, description, uid, country, Date(platform::clock().now()));
}

void OATracker::logCmd(std::string_view cmd, std::string_view description, int64_t uid,
                       std::string_view country, Date timestamp) {
  logCmd(cmd, description, uid, country, timestamp, "");
}

void OATracker::logCmd(std::string_view cmd, std::string_view description, int64_t uid,
                       std::string_view country, Date timestamp, std::string_view appVersion) {
  // Trimming also turns the views into owned strings, since the caller's text may be gone when the
  // task runs. The lambda is mutable so that record can take them by move.
  impl_->async([cmd = oaTrimmed(cmd), description = oaTrimmed(description), uid, country = oaTrimmed(country),
                timestamp, appVersion = oaTrimmed(appVersion)](Impl& impl) mutable {
    impl.record(std::move(cmd), std::move(description), uid, std::move(country), timestamp,
                std::move(appVersion));
  });
}

const std::string& OATracker::trackingID() const {
  return impl_->trackingID;
}
const std::string& OATracker::deviceID() const {
  return impl_->deviceID;
}
const std::string& OATracker::url() const {
  return impl_->url;
}
int64_t OATracker::requestThreshold() const {
  return impl_->requestThreshold;
}
double OATracker::requestInterval() const {
  return impl_->requestInterval;
}
bool OATracker::compress() const {
  return impl_->compress;
}
bool OATracker::isSending() const {
  return impl_->isSending.load();
}

// Waits for work queued earlier, so a logCmd made just before on the same thread is counted. It
// must not be called from logQueue itself, which would wait for its own task.
int64_t OATracker::unsentCount() const {
  int64_t count = 0;
  impl_->logQueue->sync([&] { count = static_cast<int64_t>(impl_->dataManager.dataCount()); });
  return count;
}

void OATracker::sendLogData() {
  impl_->async([](Impl& impl) { impl.sendCycle(); });
}

void OATracker::startPeriodicUpdate() {
  // Removes an earlier timer, so repeated calls leave at most one running.
  stopPeriodicUpdate();
  impl_->log("Started periodic update");
  // A zero or negative interval becomes zero and creates no timer; the send at the end still
  // happens once.
  const auto interval = std::chrono::duration_cast<platform::Duration>(
      std::chrono::duration<double>(impl_->requestInterval > 0 ? impl_->requestInterval : 0));
  if (interval > platform::Duration::zero()) {
    std::weak_ptr<Impl> weak = impl_;
    impl_->timer = platform::Timer::scheduled(interval, true, [weak](platform::Timer& timer) {
      if (auto impl = weak.lock()) {
        impl->async([](Impl& i) { i.sendCycle(); });
      } else {
        timer.invalidate();
      }
    });
  }
  sendLogData();
}

// Stops the timer only. Sends started by the threshold or by sendLogData go on, and an upload
// under way is left alone.
void OATracker::stopPeriodicUpdate() {
  impl_->log("Stopped periodic update");
  if (impl_->timer) impl_->timer->invalidate();
  impl_->timer.reset();
}

// Queues the same write as the notification observers and returns before the file is written.
void OATracker::handleAppDidEnterBackground() {
  impl_->async([](Impl& impl) { impl.dataManager.writeDataToDisk(); });
}

void OATracker::handleAppWillResignActive() {
  handleAppDidEnterBackground();
}

void OATracker::waitUntilIdle() const {
  // The order matters: the first wait lets queued tasks issue their file writes, the second waits
  // for those writes. An upload under way is not waited for.
  impl_->logQueue->sync([] {});
  impl_->dataManager.waitForWrites();
}

}  // namespace tolvan
