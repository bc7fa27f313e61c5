#pragma once
// What the web pages offer the script host's bridges, registered into the
// hub's hosted views: the component "KWWebView" (a page in a script screen,
// with its methods module), "PreloadManager" (pages loaded ahead into the
// preloader's hidden view) and "JSBridgeManager" (a portal script's request
// to the page bridge, with the game portal as the page).

#include <memory>

namespace tolvan {

class KWClientStream;
class KWPreloadManager;
class KWDiscoverJSBridgeManager;
class KWRCTHostedViews;
class KWUIManager;

struct KWWebScriptComponentsDeps {
  std::weak_ptr<KWClientStream> hub;  // the screen context of each web view
  std::weak_ptr<KWUIManager> ui;      // the portal screen of the page requests
  std::weak_ptr<KWPreloadManager> preload;
  std::weak_ptr<KWDiscoverJSBridgeManager> pageBridge;
};

void kwAddWebScriptComponents(KWRCTHostedViews& hostedViews, const KWWebScriptComponentsDeps& deps);

}  // namespace tolvan
