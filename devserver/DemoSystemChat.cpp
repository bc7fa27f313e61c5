/*
 * Fills three protocol records, turns each into bytes with one template and posts them to the
 * relay under their own type numbers. The requester enters the directory and the answer listener
 * is set before the request is posted, so an answer finds both in place. Only the listener runs
 * later, when a request is answered.
 */
#include "devserver/DemoSystemChat.h"

#include <string>

#include "devserver/ChatRelay.h"
#include "devserver/DemoAccount.h"
#include "devserver/UserDirectory.h"
#include "protocol/MoxDataEventMessage.h"
#include "protocol/MoxDataNotificationMessage.h"
#include "protocol/MoxDataRequestInfo.h"

namespace devserver {
namespace {

// Types 10 to 12 tell which record a posted message holds, so each must go with its own record
// class. The two 257s belong to separate fields, the event's type and the request's.
constexpr std::uint32_t kTypeEvent = 10;
constexpr std::uint32_t kTypeNotification = 11;
constexpr std::uint32_t kTypeRequest = 12;
constexpr std::uint32_t kEventBuddyAdded = 257;
constexpr std::uint32_t kRequestBuddyAdd = 257;
constexpr std::uint32_t kRequestPending = 1;
constexpr std::uint32_t kRequestAccepted = 3;

template <class Record>
std::string demoSystemChatBytesOf(const Record& record) {
  const auto data = record.convertToData();
  return {data.begin(), data.end()};
}

}  // namespace

void addDemoSystemChat(ChatRelay& relay, UserDirectory& directory) {
  directory.setUser(
      {.uid = kDemoRequesterUID, .username = "freya", .nickname = demoUserName(kDemoRequesterUID)});
  // Accepting a buddy request makes the two buddies, as the publisher's
  // server does; a declined one changes nothing.
  relay.setRequestAnswerListener([&directory](const ChatRelay::RequestAnswer& answer) {
    // Both tests are needed: an accepted request of another type must not make buddies either.
    if (answer.requestType == kRequestBuddyAdd && answer.status == kRequestAccepted)
      directory.makeBuddies(answer.requesterUID, answer.uid);
  });
  // The system session of a user is named by the user's own id.
  tolvan::MoxDataEventMessage event;
  event.setEventType(kEventBuddyAdded);
  event.setUid(kDemo2UID);
  event.setRelatedId(kDemoUID);
  relay.postSystem(kDemoUID, kDemoUID, kTypeEvent, demoSystemChatBytesOf(event));

  tolvan::MoxDataNotificationMessage note;
  note.setTitle("Season 3");
  note.setContent("Season 3 has begun: new maps and a new ranking.");
  note.setLinks({kDemoNotificationLink});
  note.setLinkName("Read more");
  relay.postSystem(kDemoUID, kDemoUID, kTypeNotification, demoSystemChatBytesOf(note));

  tolvan::MoxDataRequestInfo request;
  request.setRequestId(kDemoBuddyRequestID);
  request.setRequestType(kRequestBuddyAdd);
  request.setRequesterUid(kDemoRequesterUID);
  request.setTargetId(kDemoUID);
  request.setVerifierUid(kDemoUID);
  request.setStatus(kRequestPending);
  const std::string words = "We met in the Northern Lights raid, add me?";
  // The message field takes bytes; the range copies the characters without a terminating zero.
  request.setRequestMessage(std::vector<std::uint8_t>(words.begin(), words.end()));
  relay.postSystem(kDemoUID, kDemoUID, kTypeRequest, demoSystemChatBytesOf(request));
}

}  // namespace devserver
