#pragma once
// Test-only: what the lucky draw's views ask of the hub, as one double: the
// user's Facebook link (KWFacebookLink) and the app's navigation
// (KWNavigator: the routes opened, by path, once subscribed; the front-most
// screen the test names).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "hub/KWPorts.h"
#include "rx/Signal.h"
#include "store/ports/KWFacebookLink.h"
#include "ui/ports/KWNavigator.h"

namespace tolvan::testing {

struct KWLuckyDrawTestFront : KWFacebookLink, KWNavigator {
  bool connected = true;
  std::function<platform::ui::ViewController*()> front;
  std::vector<std::string> opened;

  bool isFacebookConnected() override { return connected; }
  rx::Signal<rx::Unit> navigateToRoute(std::string_view path, const nlohmann::json&) override {
    return rx::Signal<rx::Unit>::defer([this, route = std::string(path)] {
      opened.push_back(route);
      return rx::Signal<rx::Unit>::empty();
    });
  }
  platform::ui::ViewController* frontMostPresentedViewController() override {
    return front ? front() : nullptr;
  }
  std::optional<uint32_t> portalGameID() const override { return std::nullopt; }

  void provideTo(KWPorts& ports, const std::shared_ptr<KWLuckyDrawTestFront>& self) {
    ports.provide<KWFacebookLink>(self);
    ports.provide<KWNavigator>(self);
  }
};

}  // namespace tolvan::testing
