#pragma once
// A buddy's message that carries one of the app's own links, as another
// client sends a link element: Emeka (10006) points the demo account to the
// Star Racers' news through the app's deep link rather than the web address, so a
// tap in his chat goes through the app's link handling, not the browser's.

#include <cstdint>
#include <string>

namespace devserver {

class ChatRelay;

inline constexpr std::uint64_t kDemoAppLinkSenderUID = 10006;
// The link and the words it is drawn as.
inline constexpr const char* kDemoAppLinkURL =
    "tolvan://deeplink?type=open_url&url=https%3A%2F%2Fwww.tolvan.test%2Fnews%2F8";
inline constexpr const char* kDemoAppLinkText = "tonight's news";
// The web page the link opens.
inline constexpr const char* kDemoAppLinkPage = "https://www.tolvan.test/news/8";

void addDemoAppLinkChat(ChatRelay& relay);

}  // namespace devserver
