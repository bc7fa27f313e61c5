#include "contacts/KWDiscussionManager.h"

#include <unordered_set>

#include "app/core/KWClientStream.h"
#include "net/MoxNetworkPacket.h"
#include "net/MoxRequest.h"
#include "net/MoxTCPClient.h"
#include "platform/store/ObjectContext.h"
#include "protocol/MoxDataDiscussionInfo.h"
#include "protocol/MoxDataDiscussionInfoGetReply.h"
#include "protocol/MoxDataDiscussionInfoGetRequest.h"
#include "protocol/MoxDataDiscussionUidListGetReply.h"
#include "protocol/MoxDataDiscussionUidListGetRequest.h"
#include "protocol/MoxDataUserListVersion.h"
#include "protocol/MoxDiscussionPacketUtility.h"
#include "store/KWCoreDataScheduler.h"
#include "store/KWStoreWrite.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxDiscussion.h"
#include "store/MoxStoreRows.h"

namespace tolvan {

namespace {
constexpr uint32_t kCmdDiscussionInfoGet = 369;
constexpr uint32_t kCmdDiscussionUidListGet = 371;

using UnitSignal = rx::Signal<rx::Unit>;

// One value once every signal has sent one; the first failure fails it.
UnitSignal allOf(std::vector<UnitSignal> signals) {
  if (signals.empty()) return UnitSignal::just(rx::Unit());
  return UnitSignal::create([signals](const rx::Subscriber<rx::Unit>& s) {
    auto remaining = std::make_shared<size_t>(signals.size());
    rx::CompositeDisposable all;
    for (const auto& signal : signals) {
      all.add(signal.take(1).subscribeObserver({[s, remaining](const rx::Unit&) {
                                                  if (*remaining != 0 && --*remaining == 0) {
                                                    s.sendNext(rx::Unit());
                                                    s.sendCompleted();
                                                  }
                                                },
                                                [s](const platform::Error& e) { s.sendError(e); },
                                                {}},
                                               rx::Signal<rx::Unit>::Attach()));
    }
    return static_cast<rx::Disposable>(all);
  });
}
}  // namespace

rx::Signal<UnitSignal> KWDiscussionManager::checkAndUpdateDiscussions(
    std::vector<std::shared_ptr<MoxDataUserListVersion>> versions) {
  using S = rx::Signal<UnitSignal>;
  std::weak_ptr<MoxCoreDataStack> weakStack = stream().moxStorage();
  auto weak = weakSelf(this);
  const uint64_t userID = stream().currentUserID();
  auto listChanged = std::make_shared<std::vector<uint64_t>>();
  auto infoChanged = std::make_shared<std::vector<uint64_t>>();
  return kwStoreWrite(weakStack,
                      [versions, userID, listChanged, infoChanged](MoxCoreDataStack& stack) {
                        auto& priv = *stack.privateContext();
                        std::unordered_set<uint64_t> listed;
                        for (const auto& entry : versions) {
                          if (!entry || !entry->anId()) continue;
                          const uint64_t id = *entry->anId();
                          listed.insert(id);
                          auto discussion = MoxDiscussion::getOrCreateDiscussion(id, priv);
                          if (!discussion) continue;
                          // Made without versions: both count as changed.
                          discussion.addMemberArr({userID}, priv);
                          if (discussion.listVersionValue() == 0 ||
                              uint32_t(discussion.listVersionValue()) != entry->listVersion().value_or(0))
                            listChanged->push_back(id);
                          if (discussion.infoVersionValue() == 0 ||
                              uint32_t(discussion.infoVersionValue()) != entry->infoVersion().value_or(0))
                            infoChanged->push_back(id);
                        }
                        // Discussions the user is no longer in go with their members.
                        for (auto& discussion : MoxDiscussion::allDiscussionContext(priv)) {
                          if (listed.count(discussion.discussionID())) continue;
                          discussion.deleteMembers(
                              MoxDiscussion::memberIDArrForDiscussion(discussion.discussionID(), priv), priv);
                          priv.deleteObject(discussion.object());
                        }
                      })
      .flattenMap([weak, listChanged, infoChanged](const rx::Unit&) -> S {
        auto self = weak.lock();
        if (!self) return S::empty();
        std::vector<UnitSignal> lists;
        for (auto id : *listChanged) lists.push_back(self->requestUpdateMoxDiscussionMemberList(id));
        UnitSignal followUps = allOf(std::move(lists));
        return self->requestUpdateMoxDiscussionInfoArr(*infoChanged).map([followUps](const rx::Unit&) {
          return followUps;
        });
      });
}

UnitSignal KWDiscussionManager::requestUpdateMoxDiscussionInfoArr(std::vector<uint64_t> discussionIDs) {
  if (discussionIDs.empty()) return UnitSignal::just(rx::Unit());
  std::weak_ptr<MoxCoreDataStack> weakStack = stream().moxStorage();
  auto request = std::make_shared<MoxDataDiscussionInfoGetRequest>();
  request->setDiscussionIds(discussionIDs);
  return moxRequest<MoxDataDiscussionInfoGetReply>(
             *this,
             [request](MoxTCPClient& c) { return c.sendPacketWithCommand(kCmdDiscussionInfoGet, request); })
      .flattenMap([weakStack, discussionIDs](const MoxReply<MoxDataDiscussionInfoGetReply>& answer) {
        auto reply = answer.body;
        return kwStoreWrite(weakStack, [reply, discussionIDs](MoxCoreDataStack& stack) {
          auto& priv = *stack.privateContext();
          for (const auto& info : reply->discussions()) {
            if (!info || !info->discussionId()) continue;
            // Only discussions that were asked for.
            if (std::find(discussionIDs.begin(), discussionIDs.end(), *info->discussionId()) ==
                discussionIDs.end())
              continue;
            auto discussion = MoxDiscussion::fetchDiscussion(*info->discussionId(), priv);
            if (!discussion) continue;
            MoxStoreDiscussionRow row(discussion, priv);
            MoxDiscussionPacketUtility::updateMoxDiscussion(&row, info.get());
          }
        });
      });
}

UnitSignal KWDiscussionManager::requestUpdateMoxDiscussionMemberList(uint64_t discussionID) {
  std::weak_ptr<MoxCoreDataStack> weakStack = stream().moxStorage();
  auto request = std::make_shared<MoxDataDiscussionUidListGetRequest>();
  request->setDiscussionId(discussionID);
  return moxRequest<MoxDataDiscussionUidListGetReply>(*this,
                                                      [request](MoxTCPClient& c) {
                                                        return c.sendPacketWithCommand(
                                                            kCmdDiscussionUidListGet, request);
                                                      })
      .flattenMap([weakStack, discussionID](const MoxReply<MoxDataDiscussionUidListGetReply>& answer) {
        auto reply = answer.body;
        return kwStoreWrite(weakStack, [reply, discussionID](MoxCoreDataStack& stack) {
          auto& priv = *stack.privateContext();
          auto discussion = MoxDiscussion::fetchDiscussion(discussionID, priv);
          if (!discussion) return;
          discussion.setMemberArr(reply->uids(), priv);
          discussion.setListVersionValue(static_cast<int32_t>(reply->memberListVersion().value_or(0)));
        });
      });
}

}  // namespace tolvan
