#include "devserver/DemoChatList.h"

#include "devserver/ChatRelay.h"

namespace devserver {
namespace {

constexpr std::uint32_t kSessionBuddy = 1;
constexpr std::uint32_t kSessionDiscussion = 3;
constexpr std::uint32_t kRichText = 1;
constexpr std::uint64_t kDemoUID = 10001;

}  // namespace

void addDemoChatList(ChatRelay& relay) {
  relay.post(10003, kSessionDiscussion, kDemoTripDiscussionID, kRichText, "Who brings the tent?");
  relay.post(10002, kSessionDiscussion, kDemoTripDiscussionID, kRichText, kDemoTripLastLine);
  relay.post(10004, kSessionDiscussion, kDemoGamesDiscussionID, kRichText, "Friday at mine? Bring snacks.");
  relay.post(10005, kSessionBuddy, kDemoUID, kRichText, "Thanks for the game yesterday!");
  relay.post(10004, kSessionBuddy, kDemoUID, kRichText, "Are you coming on Friday?");
}

}  // namespace devserver
