#pragma once
// The hosted native views of one hub's script host: each feature's module
// registers the views it offers the script under their names
// (KWFeature::install), with the converter of every property they take;
// the host makes a bridge's view managers from here and the portal page
// makes its native views by name, without knowing any feature's classes.
//
//   context.hostedViews.add(KWRCTForumViewWrapper::kNativeViewName, [hub] { return ...; },
//                           KWRCTHostedViews::opts<KWRCTForumViewWrapper>(forumFields,
//                                                                         &KWRCTForumViewWrapper::setOpts));
//
// A property's value goes through its converter (util/KWJSONFields.h, the
// checked number conversion): a value that does not convert is refused and
// the view keeps the screen it shows. The host's own views ("KWViewCycleWrapper",
// "KWLoadingHUD" with the constant "commonSize" 39 × 39) are registered
// by the registry itself. A name registered twice stops a debug build; a
// view asked for by a name nobody registered is none.
//
// A component with a view manager of its own (its commands and direct
// events, the web feature's "KWWebView") and the native modules a feature
// offers the script (the web pages' preloading and page requests) are
// registered as the bridge's makers; every new bridge gets them beside the
// hosted views' managers.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/script/ScriptBridge.h"
#include "util/KWJSONFields.h"

namespace platform::ui {
class View;
}

namespace tolvan {

class KWRCTHostedViews {
 public:
  using Maker = std::function<std::shared_ptr<platform::ui::View>()>;
  // Sets one property the script passes; false for a key the view does not
  // take or a value that does not convert (the view stays as it was).
  using Setter =
      std::function<bool(platform::ui::View& view, const std::string& key, const nlohmann::json& value)>;

  KWRCTHostedViews();

  void add(std::string name, Maker maker, Setter setter = {});
  // With constants the script reads of the view's manager.
  void add(std::string name, Maker maker, Setter setter, const nlohmann::json& constants);

  // The setter of an "opts" property: the object read by `fields`, handed
  // to `apply` on the view (a member function of V or a callable (V&, const Opts&)).
  template <class V, class Opts, class Apply>
  static Setter opts(KWJSONFields<Opts> fields, Apply apply) {
    return [fields = std::move(fields), apply](platform::ui::View& view, const std::string& key,
                                               const nlohmann::json& value) {
      if (key != "opts") return false;
      auto* target = dynamic_cast<V*>(&view);
      if (!target) return false;
      auto read = fields.read(value);
      if (!read) return false;
      std::invoke(apply, *target, *read);
      return true;
    };
  }

  bool offers(std::string_view name) const { return views_.find(name) != views_.end(); }
  // A new view of that name, null when nobody registered it.
  std::shared_ptr<platform::ui::View> makeView(std::string_view name) const;
  bool setProperty(std::string_view name, platform::ui::View& view, const std::string& key,
                   const nlohmann::json& value) const;
  void addViewManager(platform::script::ScriptBridgeModules::ViewManagerMaker maker);
  void addModule(platform::script::ScriptBridgeModules::ModuleMaker maker);

  // A bridge's view managers: one per registered view, then the registered makers.
  std::vector<platform::script::ScriptBridgeModules::ViewManagerMaker> viewManagers() const;
  // A bridge's native modules the features registered.
  const std::vector<platform::script::ScriptBridgeModules::ModuleMaker>& modules() const { return modules_; }

 private:
  struct Entry {
    Maker maker;
    Setter setter;
    std::shared_ptr<const nlohmann::json> constants;
  };
  std::map<std::string, Entry, std::less<>> views_;
  std::vector<platform::script::ScriptBridgeModules::ViewManagerMaker> viewManagers_;
  std::vector<platform::script::ScriptBridgeModules::ModuleMaker> modules_;
};

}  // namespace tolvan
