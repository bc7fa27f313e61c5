/*
 * Connects the script side to the web view: the manager creates views, passes properties on and
 * reports close requests, while the module runs the script's commands on a view found by its tag.
 * A command is checked in invoke(), looked up in a UI block and, except for handler calls, carried
 * out later on the main queue. Both keep the bridge weakly.
 */
#include "web/scriptview/KWRCTWebViewManager.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/script/ScriptUIManager.h"
#include "util/JSONNumbers.h"
#include "util/KWDispatch.h"
#include "util/KWLog.h"

namespace tolvan {

using nlohmann::json;
using platform::script::ScriptBridge;

namespace {

const KWLogSource& webViewLog() {
  // Built on first use and shared by later calls.
  static const KWLogSource source = KWLogSource::ofClass("KWRCTWebViewManager");
  return source;
}

}  // namespace

std::shared_ptr<platform::ui::View> KWRCTWebViewManager::view() {
  // Without a maker, or when it makes nothing, the result is null, and viewWithEvents() passes
  // that null on.
  auto view = maker_ ? maker_() : nullptr;
  if (view) view->setDelegate(platform::weakSelf(this));
  return view;
}

// The result tells whether the property was accepted: false for another kind of view, an unknown
// key or an address that is neither text nor null.
bool KWRCTWebViewManager::setProperty(platform::ui::View& view, const std::string& key, const json& value) {
  auto* web = dynamic_cast<KWRCTWebView*>(&view);
  if (!web) return false;
  if (key == "assistURL" || key == "loadURL") {
    if (!value.is_string() && !value.is_null()) return false;
    // Null becomes an empty address, which the view ignores, so clearing the property leaves the
    // current page in place.
    const std::string url = value.is_string() ? value.get<std::string>() : std::string();
    if (key == "assistURL")
      web->setAssistURL(url);
    else
      web->setLoadURL(url);
    return true;
  }
  if (key == "webViewBgColor") {
    web->setWebViewBgColor(value);
    return true;
  }
  // Declared for the script; nothing of the view takes it.
  return key == "contentInset";
}

std::shared_ptr<platform::ui::View> KWRCTWebViewManager::viewWithEvents(EventSender send) {
  auto made = view();
  // A null view fails this cast as well, and the sender is then dropped.
  if (auto* web = dynamic_cast<KWRCTWebView*>(made.get())) web->setEventSender(std::move(send));
  return made;
}

void KWRCTWebViewManager::reactWebViewNeedsToClose(KWRCTWebView&) {
  // The request goes out as a bridge event with an empty body, not through the view's own event
  // sender.
  if (auto bridge = bridge_.lock()) bridge->sendEvent("ReturnToNative", json::object());
}

platform::script::ScriptBridgeModules::ViewManagerMaker KWRCTWebViewManager::viewManagerMaker(
    ViewMaker maker) {
  return
      [maker](
          const std::weak_ptr<ScriptBridge>& bridge) -> std::shared_ptr<platform::script::ScriptViewManager> {
        // Each manager gets its own copy of the maker, since the returned function may run long
        // after this call.
        return std::make_shared<KWRCTWebViewManager>(bridge, maker);
      };
}

platform::script::ScriptBridgeModules::ModuleMaker KWRCTWebViewManager::moduleMaker() {
  return
      [](const std::weak_ptr<ScriptBridge>& bridge) -> std::shared_ptr<platform::script::ScriptNativeModule> {
        return std::make_shared<KWRCTWebViewModule>(bridge);
      };
}

std::vector<std::string> KWRCTWebViewModule::methodNames() const {
  return {"callHandlerWithTag",      "webViewBackWithTag",    "webViewForwardWithTag",
          "webViewCanGoBackWithTag", "webViewLoadURLWithTag", "webViewCurrentURLWithTag"};
}

void KWRCTWebViewModule::invoke(const std::string& method, const json& args,
                                const platform::script::ScriptReply& reply) {
  // A view's tag: a whole number of the view tags' range, else no tag.
  const auto tag = args.is_array() && !args.empty() ? jsonInteger<int32_t>(args[0]) : std::nullopt;
  auto bridge = bridge_.lock();
  // Arguments are checked before anything is queued, so a bad call is rejected at once. For
  // example, [] has no tag, and [7] is enough for "webViewBackWithTag" but not for
  // "webViewLoadURLWithTag", which also needs text.
  if (!tag || !bridge) return reply.reject("error_params");
  const int viewTag = *tag;
  std::string text;
  if (method == "webViewLoadURLWithTag") {
    if (args.size() < 2 || !args[1].is_string()) return reply.reject("error_params");
    text = args[1].get<std::string>();
  }
  std::string handler;
  json data;
  if (method == "callHandlerWithTag") {
    if (args.size() < 2 || !args[1].is_string()) return reply.reject("error_params");
    handler = args[1].get<std::string>();
    // The third argument is optional; without it the handler receives null.
    data = args.size() > 2 ? args[2] : json();
  }
  // The block may run after invoke() has returned, so everything is captured by value.
  bridge->addUIBlock([method, viewTag, text, handler, data, reply](platform::script::ScriptUIManager& ui) {
    auto found = ui.viewForTag(viewTag);
    // The cast gives null both for an unknown tag and for a view of another class; the log line
    // tells the two apart.
    auto web = std::dynamic_pointer_cast<KWRCTWebView>(found);
    if (!web) {
      KWLog::KWLogInfoSelf(webViewLog(), method, KWLogLevelError,
                           "Invalid view returned from registry, expecting KWRCTWebView, got: %@",
                           found ? found->className() : std::string("nil"));
      return reply.reject("error_params");
    }
    if (method == "callHandlerWithTag") {
      // The page's answer, when it gives one, is the callback's; no answer, no call.
      return web->callHandler(handler, data, [reply](const json& answer) {
        if (!answer.is_null()) reply.resolve(answer);
      });
    }
    // The view may go away before the main queue gets to this block. A weak reference does not
    // prolong its life, and the script then gets a rejection.
    std::weak_ptr<KWRCTWebView> weak = web;
    KWDispatchMain::dispatchAsync([weak, method, text, reply] {
      auto view = weak.lock();
      if (!view) return reply.reject("error_params");
      if (method == "webViewBackWithTag") {
        view->goBack();
      } else if (method == "webViewForwardWithTag") {
        view->goForward();
      } else if (method == "webViewCanGoBackWithTag") {
        return reply.resolve(json{{"canGoBack", view->canGoBack()}});
      } else if (method == "webViewLoadURLWithTag") {
        view->sendRequestWithURL(text);
      } else if (method == "webViewCurrentURLWithTag") {
        return reply.resolve(view->currentURL());
      } else {
        // An unknown method name is noticed only here, after its view has been found.
        return reply.reject("error_params");
      }
      // Back, forward and load resolve without a value as soon as they have been passed on; the
      // script learns of the page's progress from the view's events.
      reply.resolve();
    });
  });
}

}  // namespace tolvan
