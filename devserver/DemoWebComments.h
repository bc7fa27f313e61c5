#pragma once
// A commentable page of the publisher ("/discuss", linked from the thread
// page "/comments"): it asks the app for the comment entry bar of the demo
// thread under itself, and has buttons for Aino's forum profile and her
// threads in game 7's forum, for sharing the page's link and a picture of
// it, for hiding and showing the bar again, and for the news page opened
// with the thread's comments. Each reply shows under the title.

namespace devserver {

class DevServer;

class DemoWebComments {
 public:
  static constexpr const char* kTitle = "Tolvan Discussion";
  static constexpr const char* kPath = "/discuss";
  static void install(DevServer& server);
};

}  // namespace devserver
