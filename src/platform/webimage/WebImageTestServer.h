#pragma once
// Test-only (included by *_test.cpp files): answers image loads of
// "https://img.test/..." from memory through URL interception. Each path has
// a status and a body; a held path keeps its loads open until the test
// releases them, so tests decide which of two loads ends first.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/WeakSelf.h"
#include "platform/net/URLProtocol.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"

namespace platform::webimage::testing {

class WebImageTestServer {
 public:
  static constexpr const char* kPrefix = "https://img.test/";

  struct Route {
    int status = 404;  // a path never served is not found
    Bytes body;
    bool held = false;
  };

  WebImageTestServer() {
    net::URLProtocol::registerClass(
        "webimage-test", [](const net::URLRequest& r) { return r.url.rfind(kPrefix, 0) == 0; },
        [this](const net::URLRequest& r, std::weak_ptr<net::URLProtocolClient> c) {
          return std::make_shared<Load>(r, std::move(c), *this);
        });
  }
  ~WebImageTestServer() { net::URLProtocol::unregisterClass("webimage-test"); }

  static URL url(const std::string& path) { return *URL::parse(kPrefix + path); }
  static Bytes png(const ui::Color& color) { return *ui::encodePNG(*ui::Image::solid(color, {2, 2})); }

  void serve(const std::string& path, Bytes body, int status = 200) {
    Route& r = routes_[path];
    r.status = status;
    r.body = std::move(body);
  }
  void hold(const std::string& path) { routes_[path].held = true; }
  // Answers the held loads of `path` with its route as it is now.
  void release(const std::string& path) {
    routes_[path].held = false;
    auto waiting = std::move(waiting_[path]);
    waiting_.erase(path);
    for (auto& w : waiting) {
      if (auto load = w.lock()) load->answer();
    }
  }
  int requests(const std::string& path) const {
    auto it = requests_.find(path);
    return it == requests_.end() ? 0 : it->second;
  }
  int stops() const { return stops_; }

 private:
  class Load : public net::URLProtocol, public std::enable_shared_from_this<Load> {
   public:
    Load(const net::URLRequest& r, std::weak_ptr<net::URLProtocolClient> c, WebImageTestServer& server)
        : URLProtocol(r, std::move(c)), server_(server), path_(r.url.substr(std::string(kPrefix).size())) {}
    void startLoading() override {
      ++server_.requests_[path_];
      if (server_.routes_[path_].held) return server_.waiting_[path_].push_back(platform::weakSelf(this));
      answer();
    }
    void stopLoading() override {
      if (!answered_) ++server_.stops_;
      answered_ = true;
    }
    void answer() {
      auto c = client();
      if (answered_ || !c) return;
      answered_ = true;
      const Route& r = server_.routes_[path_];
      c->didReceiveResponse(net::HTTPURLResponse{request().url, r.status, {}});
      if (!r.body.empty()) c->didLoadData(r.body);
      c->didFinishLoading();
    }

   private:
    WebImageTestServer& server_;
    std::string path_;
    bool answered_ = false;
  };

  std::map<std::string, Route> routes_;
  std::map<std::string, std::vector<std::weak_ptr<Load>>> waiting_;
  std::map<std::string, int> requests_;
  int stops_ = 0;
};

}  // namespace platform::webimage::testing
