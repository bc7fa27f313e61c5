// Uses only OrtAnalytics.h and libOrtAnalytics.so: no platform header, no
// platform library. Fails (non-zero exit) on the first broken expectation.

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "OrtAnalytics.h"

namespace {

// Decides the exit status at the end of main().
int failures = 0;

// Notes a failure and carries on, so one run can report several broken expectations.
void expect(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "FAILED: %s\n", what);
    ++failures;
  }
}

}  // namespace

int main() {
  // A writable array, because mkdtemp replaces the X characters in place.
  char dir[] = "/tmp/ortanalytics-standalone-XXXXXX";
  // Exit status 2 tells a failed setup from failed expectations, which give 1.
  if (!mkdtemp(dir)) return 2;
  // Set before the first tracker is made, so that the record file lands in the temporary
  // directory.
  setenv("TOLVAN_DATA_DIR", dir, 1);

  expect(tolvan::kOrtAnalyticsDefaultRequestThreshold == 10, "default threshold");
  expect(tolvan::kOrtAnalyticsDefaultRequestInterval == 60, "default interval");
  expect(tolvan::OrtAnalyticsVersionNumber == 1.0, "version number");
  expect(std::string(tolvan::kOrtAnalyticsDefaultServerURL).rfind("https://", 0) == 0, "https by default");

  bool threw = false;
  try {
    // Just the threshold is invalid here. Another exception type would not be caught and would end
    // the program.
    tolvan::OATracker tracker("id", "device", false, "https://127.0.0.1:9/report/", 0, 60);
  } catch (const std::invalid_argument& e) {
    threw = std::string(e.what()).find("ID, DeviceID, URL or requestThreshold invalid") != std::string::npos;
  }
  expect(threw, "a threshold of 0 is refused with invalid_argument");

  auto& analytics = tolvan::OrtAnalytics::sharedInstance();
  expect(!analytics.enableLog(), "log off by default");
  // Must come before the valid call below: once a tracker exists, it is returned even for a blank
  // id.
  expect(analytics.trackerWithTrackingID(" \n", "device", false) == nullptr,
         "blank tracking id gives no tracker");

  // Interval 0: no periodic timer; the threshold is out of reach, so nothing is sent.
  auto tracker = analytics.trackerWithTrackingID(" tracking-id\n", "\tdevice-1 ", false,
                                                 "https://127.0.0.1:9/report/", 1000, 0);
  expect(tracker != nullptr, "tracker made");
  expect(tracker && tracker->trackingID() == "tracking-id", "tracking id trimmed");
  expect(analytics.deviceID() == "device-1", "device id trimmed");
  // Other ids and another compress flag change nothing, as the pointers must be equal.
  expect(analytics.trackerWithTrackingID("other", "other", true) == tracker,
         "second call returns the first tracker");
  if (tracker) {
    tracker->logCmd("open", "first");
    tracker->logCmd("open", "second", 7, "VN");
    // unsentCount() waits for the tracker's queue, so both logged records are counted without a
    // separate wait.
    expect(tracker->unsentCount() == 2, "records kept until sent");
    tracker->handleAppDidEnterBackground();
    // The file is written on another queue, so the check for it below needs this wait.
    tracker->waitUntilIdle();
  }
  const std::string file = std::string(dir) + "/Documents/OrtAnalytics#V2";
  expect(access(file.c_str(), R_OK) == 0, "record file written");

  std::string cleanup = std::string("rm -rf '") + dir + "'";
  if (std::system(cleanup.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", dir);
  return failures == 0 ? 0 : 1;
}
