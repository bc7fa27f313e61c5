#pragma once
// The person's answers to the app's access questions (the photo library and
// the camera), kept as a phone's settings keep them for each app: given
// once, an answer holds for every later start until the person changes it
// in the app's privacy settings. They live in the data root
// ("Private/privacy-access.json", written atomically), so a data root that
// holds none is a fresh desktop where nothing was asked yet; a damaged or
// unknown entry counts as not asked. Any thread.

#include <filesystem>
#include <map>
#include <mutex>

namespace platform {

enum class PrivacyResource { Photos, Camera };

// The phone's numbers, the same for the photo library and the camera.
enum class PrivacyAccessState : int {
  NotDetermined = 0,
  Restricted = 1,
  Denied = 2,
  Authorized = 3,
  Limited = 4
};

class PrivacyAccess {
 public:
  static PrivacyAccess& shared();

  PrivacyAccessState state(PrivacyResource resource);
  // Sets the state (the privacy settings' switch; tests).
  void setState(PrivacyResource resource, PrivacyAccessState state);
  // A person's answer to the question: taken only while nothing is decided,
  // so an answer that comes late changes nothing. Gives the state in force.
  PrivacyAccessState settle(PrivacyResource resource, PrivacyAccessState answer);

  static std::filesystem::path fileOf(const std::filesystem::path& dataRoot);

 private:
  // Under the lock: the answers of the data root in force.
  void loadForCurrentRoot();
  void save();

  std::mutex mutex_;
  std::filesystem::path root_;
  bool loaded_ = false;
  std::map<PrivacyResource, PrivacyAccessState> states_;
};

}  // namespace platform
