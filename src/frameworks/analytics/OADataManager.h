#pragma once
// The unsent records: an in-memory list mirrored to one keyed-archive file in
// the Documents folder. The list is touched only on the tracker's queue; the
// file is read and written on the store's own queue, which sees only copies.
// The list is capped: past the cap the oldest records are dropped.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/SerialQueue.h"

namespace tolvan {

class OALogData;
class OALogger;

class OADataManager {
 public:
  using Record = std::shared_ptr<OALogData>;

  OADataManager(std::string filename, size_t maxRecords);
  ~OADataManager();

  const std::vector<Record>& logData();
  size_t dataCount();
  // Appends unless that same record is already there; drops the oldest past the cap.
  void save(const Record& record);
  std::vector<Record> allData();
  // Removes those very records (not equal copies), then writes the file.
  void removeData(const std::vector<Record>& records);
  size_t loadDataFromDisk();
  void writeDataToDisk();
  const std::filesystem::path& rootPath();
  // Waits for file writes queued so far.
  void waitForWrites();

 private:
  std::string filename_;
  size_t maxRecords_;
  std::optional<std::filesystem::path> rootPath_;
  std::optional<std::vector<Record>> logData_;
  platform::SerialQueue dispatchQueue_{"com.ortanalytics.filesystem.write"};
  OALogger& logger_;
};

}  // namespace tolvan
