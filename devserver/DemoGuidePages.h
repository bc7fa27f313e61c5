#pragma once
// The publisher's game guides that Star Racers' portal tab "Guide" shows, as
// a person reads them: "/guide/<game>" (the guide's home: a picture, the
// guide's chapters as links and a "Close the guide" button that asks the
// app to close the page through the bridge) and "/guide/<game>/<chapter>"
// ("first-steps", "events", "tips": each with a link home again). Answered
// on any host; an unknown game or chapter is a page saying so (404).

#include <string>

namespace devserver {

struct HttpRequest;
struct HttpResponse;

class DemoGuidePages {
 public:
  // The request's guide page: the path's game and chapter after "/guide/".
  static HttpResponse page(const HttpRequest& request);
};

}  // namespace devserver
