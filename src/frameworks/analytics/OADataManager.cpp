/*
 * Loads the record list on first use, edits it in memory and writes the whole list back as one
 * archive. The list has no lock, so callers must stay on one queue; file work goes to
 * dispatchQueue_, waited for when reading and left to run when writing. Saving changes memory
 * only, so a new record reaches the disk with the next removeData or writeDataToDisk.
 */
#include "frameworks/analytics/OADataManager.h"

#include <algorithm>
#include <system_error>

#include "frameworks/analytics/OALogData.h"
#include "frameworks/analytics/OALogger.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace tolvan {
namespace {
// A record archives to a few hundred bytes; anything far beyond the cap's worth is not ours.
constexpr size_t kBytesPerRecordLimit = 4096;
}  // namespace

// A cap of 0 is raised to 1, so the record just saved is never the one dropped.
OADataManager::OADataManager(std::string filename, size_t maxRecords)
    : filename_(std::move(filename)),
      maxRecords_(std::max<size_t>(maxRecords, 1)),
      logger_(OALogger::sharedInstance()) {
  OALogData::registerClass();
}

OADataManager::~OADataManager() = default;

const std::filesystem::path& OADataManager::rootPath() {
  if (!rootPath_) rootPath_ = platform::appPaths().documents() / filename_;
  return *rootPath_;
}

const std::vector<OADataManager::Record>& OADataManager::logData() {
  if (!logData_) loadDataFromDisk();
  return *logData_;
}

size_t OADataManager::dataCount() {
  return logData().size();
}

void OADataManager::save(const Record& record) {
  // Called for its side effect: logData_ holds no list until the first load, and the next line
  // dereferences it.
  logData();
  auto& list = *logData_;
  if (std::find(list.begin(), list.end(), record) != list.end()) return;
  list.push_back(record);
  if (list.size() > maxRecords_) {
    // With a cap of 3 and a fourth record appended, dropped is 1 and the front record, the oldest,
    // goes.
    const size_t dropped = list.size() - maxRecords_;
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(dropped));
    logger_.log("Dropped " + std::to_string(dropped) + " oldest records over the limit");
  }
}

std::vector<OADataManager::Record> OADataManager::allData() {
  return logData();
}

void OADataManager::removeData(const std::vector<Record>& records) {
  logData();
  auto& list = *logData_;
  // Pointers are compared, so pass records taken from this list; a reload from disk creates new
  // objects that would not match.
  std::erase_if(
      list, [&](const Record& r) { return std::find(records.begin(), records.end(), r) != records.end(); });
  writeDataToDisk();
}

size_t OADataManager::loadDataFromDisk() {
  const auto path = rootPath();
  std::optional<std::vector<uint8_t>> bytes;
  // Waiting here lets the block fill the local bytes by reference, and puts the read after writes
  // already queued.
  dispatchQueue_.sync([&] {
    auto read = platform::readFile(path, maxRecords_ * kBytesPerRecordLimit);
    if (read) {
      bytes = std::move(*read);
    } else if (!platform::isNoSuchFileError(read.error())) {
      platform::reportStoredFileError(read.error());
    }
  });
  std::vector<Record> list;
  if (bytes) {
    auto decoded = platform::KeyedUnarchiver::unarchivedValueFromData(*bytes, {OALogData::kClassName});
    // items is null both when decoding fails and when the root is not an array; either way the
    // file is moved aside.
    const auto* items = decoded ? decoded->as<platform::ArchiveValue::Array>() : nullptr;
    if (items) {
      for (const auto& item : *items) {
        const auto* object = item.as<platform::ArchiveValue::Object>();
        auto record = object ? std::dynamic_pointer_cast<OALogData>(*object) : nullptr;
        if (record) list.push_back(std::move(record));
      }
      if (list.size() > maxRecords_)
        list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(maxRecords_));
      logger_.log("Loaded data from disk with data count " + std::to_string(list.size()));
    } else {
      // Keep what cannot be read for inspection rather than overwriting it at the next write.
      dispatchQueue_.sync([&] {
        auto moved = platform::moveAsideCorruptFile(path);
        if (!moved) platform::reportStoredFileError(moved.error());
      });
      if (!decoded) platform::reportStoredFileError(decoded.error());
    }
  }
  if (list.capacity() < 10) list.reserve(10);
  // Set even when nothing could be read, so later calls use the empty list instead of reading the
  // file again.
  logData_ = std::move(list);
  return logData_->size();
}

void OADataManager::writeDataToDisk() {
  platform::ArchiveValue::Array copy;
  for (const auto& record : logData()) copy.emplace_back(record);
  const auto path = rootPath();
  // The array was filled on the caller's queue, so later changes to the list do not reach this
  // write. The task uses this for the logger, so the manager must outlive it.
  dispatchQueue_.async([copy = std::move(copy), path, this]() {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    auto written = platform::KeyedArchiver::archiveRootObjectToFile(platform::ArchiveValue(copy), path);
    if (!written) platform::reportStoredFileError(written.error());
    logger_.log("Write data to disk with data count " + std::to_string(copy.size()) + " " +
                (written ? "success" : "fail"));
  });
}

void OADataManager::waitForWrites() {
  dispatchQueue_.sync([] {});
}

}  // namespace tolvan
