/*
 * Puts a name, two callables and a JSON object behind the script host's view manager interface, so
 * that a hosted view needs no manager subclass of its own. The overrides only forward to what the
 * constructor stored.
 */
#pragma once
// A view manager over functions: the view maker, the property setter and the
// constants of one hosted view name.

#include <functional>

#include "platform/script/ScriptViewManager.h"

namespace tolvan {

class KWRCTHostedViewManager : public platform::script::ScriptViewManager {
 public:
  using Maker = std::function<std::shared_ptr<platform::ui::View>()>;
  using Setter =
      std::function<bool(platform::ui::View&, const std::string& key, const nlohmann::json& value)>;
  KWRCTHostedViewManager(std::string name, Maker maker, Setter setter = {},
                         nlohmann::json constants = nlohmann::json::object())
      : name_(std::move(name)),
        maker_(std::move(maker)),
        setter_(std::move(setter)),
        constants_(std::move(constants)) {}

  std::string moduleName() const override { return name_; }
  // An empty std::function throws when called, so a manager without a maker answers null instead.
  std::shared_ptr<platform::ui::View> view() override { return maker_ ? maker_() : nullptr; }
  bool setProperty(platform::ui::View& view, const std::string& key, const nlohmann::json& value) override {
    // Without a setter every key is refused, as for a view registered with constants alone.
    return setter_ && setter_(view, key, value);
  }
  nlohmann::json constantsToExport() const override { return constants_; }

 private:
  std::string name_;
  Maker maker_;
  Setter setter_;
  nlohmann::json constants_;
};

}  // namespace tolvan
