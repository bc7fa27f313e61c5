#pragma once
// The script's view tree on the main loop: the registry of views by tag, the
// built-in components ("View", "Text", "Touchable", "Image", "ScrollView" with
// its "contentHeight") and the view
// managers, and the batches of view operations the script sends:
//   ["create", tag, component, props]   ["update", tag, props]
//   ["children", tag, [tags]]           ["drop", tag]
//   ["root", rootTag, tag]              ["fail", rootTag, message]
// Every view takes "frame" ([x, y, width, height] in points),
// "backgroundColor" ("#RRGGBB" or "#RRGGBBAA"), "hidden", "alpha",
// "cornerRadius" and "accessibilityIdentifier"; the other properties go to
// its component. An operation that does not parse, names an unknown tag or
// component, or carries a value that does not convert is skipped and leaves
// the tree as it was.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ui/Forward.h"

namespace platform::script {

class ScriptRootView;
class ScriptViewManager;

class ScriptUIManager {
 public:
  using EventSink = std::function<void(int tag, const std::string& event, const nlohmann::json& body)>;
  explicit ScriptUIManager(EventSink sink);
  ~ScriptUIManager();

  void addViewManager(std::shared_ptr<ScriptViewManager> manager);
  ScriptViewManager* viewManager(const std::string& name) const;
  const std::map<std::string, std::shared_ptr<ScriptViewManager>>& viewManagers() const { return managers_; }

  std::shared_ptr<platform::ui::View> viewForTag(int tag) const;
  // The component a tag was made as ("" when unknown).
  std::string componentForTag(int tag) const;
  size_t viewCount() const { return views_.size(); }
  // The first view of a component below a root (in the order made), or null.
  std::shared_ptr<platform::ui::View> firstView(int rootTag, const std::string& component) const;

  void addRootView(int rootTag, const std::weak_ptr<ScriptRootView>& root);
  // Drops the root and every view made below it.
  void removeRootView(int rootTag);
  void applyBatch(const nlohmann::json& operations);
  // Called after every batch the script sends (screens around a root follow
  // what it shows); an observer that has gone answers false and is dropped.
  void addBatchObserver(std::function<bool()> observer) { observers_.push_back(std::move(observer)); }
  // The number of batches applied (benchmarks wait for the first frame).
  size_t batchCount() const { return batchCount_; }

 private:
  struct Entry {
    std::shared_ptr<platform::ui::View> view;
    std::string component;
    ScriptViewManager* manager = nullptr;
  };
  void apply(const nlohmann::json& op);
  void create(int tag, const std::string& component, const nlohmann::json& props);
  void update(Entry& entry, int tag, const nlohmann::json& props);
  void setChildren(int tag, const nlohmann::json& children);
  void drop(int tag);

  std::shared_ptr<EventSink> sink_;
  std::map<std::string, std::shared_ptr<ScriptViewManager>> managers_;
  std::map<int, Entry> views_;
  std::map<int, std::weak_ptr<ScriptRootView>> roots_;
  size_t batchCount_ = 0;
  std::vector<std::function<bool()>> observers_;
};

}  // namespace platform::script
