/*
 * Posts five messages to the relay in a fixed order, three into the discussions and two straight
 * to the demo account.
 */
#include "devserver/DemoChatList.h"

#include "devserver/ChatRelay.h"
#include "devserver/DemoAccount.h"

namespace devserver {
namespace {

constexpr std::uint32_t kDemoChatListSessionBuddy = 1;
constexpr std::uint32_t kDemoChatListSessionDiscussion = 3;
constexpr std::uint32_t kRichText = 1;

}  // namespace

void addDemoChatList(ChatRelay& relay) {
  relay.post(10003, kDemoChatListSessionDiscussion, kDemoTripDiscussionID, kRichText, "Who brings the tent?");
  // Must stay the last post to the trip discussion, because kDemoTripLastLine is declared as that
  // discussion's last message; a later post there would make the constant untrue.
  relay.post(10002, kDemoChatListSessionDiscussion, kDemoTripDiscussionID, kRichText, kDemoTripLastLine);
  relay.post(10004, kDemoChatListSessionDiscussion, kDemoGamesDiscussionID, kRichText,
             "Friday at mine? Bring snacks.");
  relay.post(10005, kDemoChatListSessionBuddy, kDemoUID, kRichText, "Thanks for the game yesterday!");
  relay.post(10004, kDemoChatListSessionBuddy, kDemoUID, kRichText, "Are you coming on Friday?");
}

}  // namespace devserver
