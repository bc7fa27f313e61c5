#include "devserver/DemoAppLinkChat.h"

#include "devserver/ChatRelay.h"
#include "devserver/DemoAccount.h"

namespace devserver {
namespace {

constexpr std::uint32_t kAppLinkSessionBuddy = 1;
constexpr std::uint32_t kAppLinkRichText = 1;

// The attribute text of a link element, escaped as the app's own message
// bodies escape text (the XML five, and "=" and ";").
std::string appLinkAttribute(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      case '=':
        out += "&equal;";
        break;
      case ';':
        out += "&semi;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

}  // namespace

void addDemoAppLinkChat(ChatRelay& relay) {
  relay.post(kDemoAppLinkSenderUID, kAppLinkSessionBuddy, kDemoUID, kAppLinkRichText,
             "Did you read <lnk href=\"" + appLinkAttribute(kDemoAppLinkURL) + "\" text=\"" +
                 appLinkAttribute(kDemoAppLinkText) + "\"/>?");
}

}  // namespace devserver
