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

class KWClientStream;

class KWRootSnapshotWriter : public KWNotifyListener,
                             public std::enable_shared_from_this<KWRootSnapshotWriter> {
 public:
  using Log = std::function<void(const std::string&)>;
  // Writes until the returned object goes, once it has joined a hub.
  static std::shared_ptr<KWRootSnapshotWriter> start(std::filesystem::path path, Log log);
  // Joins the hub's bus: the roots of that hub's UI manager are drawn.
  void attach(KWClientStream& hub);
  KWRootSnapshotWriter(std::filesystem::path path, Log log) : path_(std::move(path)), log_(std::move(log)) {}

  void notifyDidResetRootViewController() override;
  // The picture of one stack kind beside the main file.
  std::filesystem::path pathForStack(const std::string& stackName) const;

 private:
  std::filesystem::path path_;
  Log log_;
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
