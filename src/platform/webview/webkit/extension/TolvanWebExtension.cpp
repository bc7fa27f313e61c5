// The engine's web-process extension: a static file that a page's site has
// the app serve (its web caches) is asked of the app under the app's scheme
// (StaticFileRules.h); every other load goes out untouched. The rules come
// with the process's start and again whenever the app's change.
#include <webkit2/webkit-web-extension.h>

#include <string>
#include <vector>

#include "platform/webview/webkit/StaticFileRules.h"

namespace {

namespace sf = platform::webview::staticfiles;

std::vector<sf::Rule>& rules() {
  static auto* kept = new std::vector<sf::Rule>();
  return *kept;
}

gboolean onSendRequest(WebKitWebPage* page, WebKitURIRequest* request, WebKitURIResponse*, gpointer) {
  const char* uri = webkit_uri_request_get_uri(request);
  const char* pageURI = webkit_web_page_get_uri(page);
  if (!uri || !pageURI) return FALSE;
  const std::string address = uri;
  // A file the app served names others relative to its own address: those
  // are the app's only where the rules say so, and go out as themselves
  // everywhere else.
  const std::string underApp = sf::fileAddressOf(address);
  const std::string file = underApp.empty() ? address : underApp;
  if (!sf::isWebAddress(file)) return FALSE;
  if (sf::appServes(rules(), pageURI, file)) {
    if (underApp.empty()) webkit_uri_request_set_uri(request, sf::appAddressOf(file).c_str());
  } else if (!underApp.empty()) {
    webkit_uri_request_set_uri(request, file.c_str());
  }
  return FALSE;
}

void onPageCreated(WebKitWebExtension*, WebKitWebPage* page, gpointer) {
  g_signal_connect(page, "send-request", G_CALLBACK(onSendRequest), nullptr);
}

gboolean onMessage(WebKitWebExtension*, WebKitUserMessage* message, gpointer) {
  if (g_strcmp0(webkit_user_message_get_name(message), sf::kRulesMessage) != 0) return FALSE;
  rules() = sf::rulesFrom(webkit_user_message_get_parameters(message));
  return TRUE;
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize_with_user_data(WebKitWebExtension* extension,
                                                                               GVariant* data) {
  rules() = sf::rulesFrom(data);
  g_signal_connect(extension, "page-created", G_CALLBACK(onPageCreated), nullptr);
  g_signal_connect(extension, "user-message-received", G_CALLBACK(onMessage), nullptr);
}
