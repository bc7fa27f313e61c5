#pragma once
// `Tolvan --snapshot FILE.png`: every time the root UI manager installs a
// new root, the screen is drawn to FILE.png (the latest root) and to
// FILE-<stack>.png beside it (the latest root of that stack kind, e.g.
// "shot-KWUILoginStack.png"), and a line names the picture.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "hub/KWNotifyEvents.h"

namespace tolvan {

class KWRootSnapshotWriter : public KWNotifyListener {
 public:
  using Log = std::function<void(const std::string&)>;
  // Joins the app-wide bus; writes until the returned object goes.
  static std::shared_ptr<KWRootSnapshotWriter> start(std::filesystem::path path, Log log);
  KWRootSnapshotWriter(std::filesystem::path path, Log log) : path_(std::move(path)), log_(std::move(log)) {}

  void notifyDidResetRootViewController() override;
  // The picture of one stack kind beside the main file.
  std::filesystem::path pathForStack(const std::string& stackName) const;

 private:
  std::filesystem::path path_;
  Log log_;
};

}  // namespace tolvan
