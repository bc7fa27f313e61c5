/*
 * Keeps the answers in a map that mirrors one JSON file under the data root. Each public method
 * takes the mutex and then calls loadForCurrentRoot, which rereads the file only when the root has
 * changed. Changes go to the map first, and save then writes the whole map out. A resource missing
 * from the map is one not determined.
 */
#include "platform/foundation/PrivacyAccess.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/BoundedJSON.h"

namespace platform {
namespace {

constexpr size_t kPrivacyAccessMaxFileBytes = 64 * 1024;

const char* privacyAccessKey(PrivacyResource resource) {
  // Any resource other than Photos gets "camera", so a new one needs its own word here and a place
  // in the list that loadForCurrentRoot walks.
  return resource == PrivacyResource::Photos ? "photos" : "camera";
}

// Words rather than the numbers, so a hand-edited file says what it means.
const std::map<std::string, PrivacyAccessState>& privacyAccessWords() {
  // NotDetermined has no word, as it is stored by leaving the entry out.
  static const std::map<std::string, PrivacyAccessState> words{{"restricted", PrivacyAccessState::Restricted},
                                                               {"denied", PrivacyAccessState::Denied},
                                                               {"authorized", PrivacyAccessState::Authorized},
                                                               {"limited", PrivacyAccessState::Limited}};
  return words;
}

}  // namespace

PrivacyAccess& PrivacyAccess::shared() {
  static PrivacyAccess access;
  return access;
}

std::filesystem::path PrivacyAccess::fileOf(const std::filesystem::path& dataRoot) {
  return AppPaths{dataRoot}.privateData() / "privacy-access.json";
}

void PrivacyAccess::loadForCurrentRoot() {
  const auto root = appPaths().root;
  // While the root stays the same the map is trusted over the file, so an edit made to the file
  // meanwhile is not seen.
  if (loaded_ && root == root_) return;
  root_ = root;
  // Set before reading, so a missing or damaged file leaves an empty map and is not tried again on
  // each call.
  loaded_ = true;
  states_.clear();
  auto bytes = readFile(fileOf(root_), kPrivacyAccessMaxFileBytes);
  if (!bytes) return;
  const auto doc = parseBoundedJSON(std::span<const uint8_t>(bytes->data(), bytes->size()));
  if (!doc || !doc->is_object()) return;
  for (auto resource : {PrivacyResource::Photos, PrivacyResource::Camera}) {
    auto it = doc->find(privacyAccessKey(resource));
    if (it == doc->end() || !it->is_string()) continue;
    const auto& words = privacyAccessWords();
    // Each entry is judged alone: an unknown word skips its own resource and leaves the other's
    // answer in place.
    if (auto word = words.find(it->get<std::string>()); word != words.end()) states_[resource] = word->second;
  }
}

void PrivacyAccess::save() {
  // Built from the map alone, so keys the loader did not recognise are gone after a save. It
  // writes to `root_`, which the caller must have brought up to date.
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [resource, state] : states_)
    for (const auto& [word, value] : privacyAccessWords())
      if (value == state) doc[privacyAccessKey(resource)] = word;
  const auto file = fileOf(root_);
  std::error_code ec;
  // The error code keeps a failure here from throwing.
  std::filesystem::create_directories(file.parent_path(), ec);
  // A write that fails keeps the answer for this run; the next start asks again.
  (void)writeFileAtomically(file, doc.dump(2) + "\n", 0600);
}

PrivacyAccessState PrivacyAccess::state(PrivacyResource resource) {
  std::lock_guard lock(mutex_);
  loadForCurrentRoot();
  auto it = states_.find(resource);
  return it == states_.end() ? PrivacyAccessState::NotDetermined : it->second;
}

void PrivacyAccess::setState(PrivacyResource resource, PrivacyAccessState state) {
  std::lock_guard lock(mutex_);
  // Loading comes first because save writes every answer; without it the other resource's stored
  // answer would be lost.
  loadForCurrentRoot();
  if (state == PrivacyAccessState::NotDetermined)
    states_.erase(resource);
  else
    states_[resource] = state;
  save();
}

PrivacyAccessState PrivacyAccess::settle(PrivacyResource resource, PrivacyAccessState answer) {
  std::lock_guard lock(mutex_);
  loadForCurrentRoot();
  auto it = states_.find(resource);
  // The first answer wins: with Authorized stored, a later Denied returns Authorized. The lock
  // covers both check and store, so of two answers arriving together only one is taken.
  if (it != states_.end()) return it->second;
  // No answer is neither stored nor saved, so the question stays open.
  if (answer == PrivacyAccessState::NotDetermined) return answer;
  states_[resource] = answer;
  save();
  return answer;
}

}  // namespace platform
