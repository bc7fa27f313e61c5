/*
 * Builds each write as one chain of producers. withRequiredKey gets the key and passes it on,
 * uploadAttachments swaps the pictures where a write needs it, and then webService() gets the
 * request with the stream's region. The steps are joined by flatMap, so an error in one ends the
 * chain and the later ones do not run. createThread also tells listeners, and deleteThreads folds
 * several requests into one answer.
 */
#include "hub/KWClientStream.h"
// The writes of ForumV2Manager: threads, posts, replies, reactions and
#include "hub/KWClientStream.h"
// follows. Each needs the session key (a guest's fails before anything is
#include "hub/KWClientStream.h"
// sent) and keeps the manager alive until it ends; the pictures of threads
#include "hub/KWClientStream.h"
// and posts are uploaded first (replies carry theirs unchanged).
#include "hub/KWClientStream.h"

#include "forumv2/ForumV2Manager.h"
#include "hub/KWClientStream.h"
#include "rx/SignalProducerOperators.h"

namespace tolvan {

namespace {

// The required key, then `f` with the manager, which the request keeps alive.
template <class T, class F>
rx::SignalProducer<T> withRequiredKey(ForumV2Manager& m, F f) {
  // Needs a manager that is owned by a shared_ptr. The pointer is taken when the producer is
  // built, so a producer that has not started yet holds the manager too. `f` gets plain
  // references: work that goes on after it returns must hold its own pointer and a copy of the
  // key.
  auto self = m.shared_from_this();
  return m.requiredSessionKey().flatMap(rx::FlattenStrategy::concat,
                                        [self, f](const std::string& key) { return f(*self, key); });
}

}  // namespace

rx::SignalProducer<ForumV2ThreadCreateResponse> ForumV2Manager::createThread(uint64_t forumID,
                                                                             ForumV2ThreadPayload payload) {
  return withRequiredKey<ForumV2ThreadCreateResponse>(
      *this, [forumID, payload](ForumV2Manager& self, const std::string& key) {
        // The uploads can end after this lambda has returned, so the later steps hold the manager
        // through this pointer and not through `self`.
        auto strong = self.shared_from_this();
        return self.uploadAttachments(payload.attachments)
            .flatMap(rx::FlattenStrategy::concat,
                     [strong, forumID, payload, key](const ForumV2AttachmentList& uploaded) {
                       // The captured payload is const inside the lambda, so the attachments are
                       // replaced in a copy. The text and other fields go out as the caller gave
                       // them.
                       ForumV2ThreadPayload sent = payload;
                       sent.attachments = uploaded;
                       // The region is read here, after the uploads, and not when the write was
                       // asked for.
                       return strong->webService()->requestThreadCreate({sent, forumID, key},
                                                                        strong->stream().region());
                     })
            .on({.value = [strong](const ForumV2ThreadCreateResponse&) {
              // Runs only on the server's answer, so a failed key, upload or request tells nobody.
              // The update and delete below do not notify.
              strong->notifyPostedThreadsUpdated();
            }});
      });
}

// Works like createThread, with the thread's ID in the request and a plain Ok as the answer.
// Attachments that are already remote keep their address, so a payload may mix old and new
// pictures.
rx::SignalProducer<Ok> ForumV2Manager::updateThread(uint64_t forumID, uint64_t threadID,
                                                    ForumV2ThreadPayload payload) {
  return withRequiredKey<Ok>(
      *this, [forumID, threadID, payload](ForumV2Manager& self, const std::string& key) {
        auto strong = self.shared_from_this();
        return self.uploadAttachments(payload.attachments)
            .flatMap(rx::FlattenStrategy::concat,
                     [strong, forumID, threadID, payload, key](const ForumV2AttachmentList& uploaded) {
                       ForumV2ThreadPayload sent = payload;
                       sent.attachments = uploaded;
                       return strong->webService()->requestThreadUpdate({sent, forumID, threadID, key},
                                                                        strong->stream().region());
                     });
      });
}

rx::SignalProducer<Ok> ForumV2Manager::deleteThreads(uint64_t forumID, std::vector<uint64_t> threadIDs) {
  // Returns before the key is asked for, so an empty list succeeds for a guest too.
  if (threadIDs.empty()) return rx::SignalProducer<Ok>::value(Ok{});
  return withRequiredKey<Ok>(*this, [forumID, threadIDs](ForumV2Manager& self, const std::string& key) {
    std::vector<rx::SignalProducer<Ok>> deletions;
    // One request goes out per ID, all with the same key. An ID given twice is sent twice.
    for (uint64_t id : threadIDs)
      deletions.push_back(self.webService()->requestThreadDelete(
          {forumID, id, key, ForumV2DeletePayload(ForumV2DeleteReason::userDeleted)},
          self.stream().region()));
    // Ok comes only when each deletion has succeeded. If one fails, the caller gets an error, but
    // nothing here restores threads that the server has already deleted.
    return rx::zip(deletions).map([](const std::vector<Ok>&) { return Ok{}; });
  });
}

// The same chain as createThread without the notice to listeners; the answer carries the new
// post's ID.
rx::SignalProducer<ForumV2PostCreateResponse> ForumV2Manager::createPost(uint64_t forumID, uint64_t threadID,
                                                                         ForumV2PostPayload payload) {
  return withRequiredKey<ForumV2PostCreateResponse>(
      *this, [forumID, threadID, payload](ForumV2Manager& self, const std::string& key) {
        auto strong = self.shared_from_this();
        return self.uploadAttachments(payload.attachments)
            .flatMap(rx::FlattenStrategy::concat,
                     [strong, forumID, threadID, payload, key](const ForumV2AttachmentList& uploaded) {
                       ForumV2PostPayload sent = payload;
                       sent.attachments = uploaded;
                       return strong->webService()->requestPostCreate({sent, forumID, threadID, key},
                                                                      strong->stream().region());
                     });
      });
}

rx::SignalProducer<Ok> ForumV2Manager::updatePost(uint64_t forumID, uint64_t threadID, uint64_t postID,
                                                  ForumV2PostUpdatePayload payload) {
  return withRequiredKey<Ok>(
      *this, [forumID, threadID, postID, payload](ForumV2Manager& self, const std::string& key) {
        auto strong = self.shared_from_this();
        return self.uploadAttachments(payload.attachments)
            .flatMap(rx::FlattenStrategy::concat, [strong, forumID, threadID, postID, payload,
                                                   key](const ForumV2AttachmentList& uploaded) {
              // The update has a payload type of its own, but its attachments are replaced in the
              // same way as for a new post.
              ForumV2PostUpdatePayload sent = payload;
              sent.attachments = uploaded;
              return strong->webService()->requestPostUpdate({sent, forumID, threadID, postID, key},
                                                             strong->stream().region());
            });
      });
}

rx::SignalProducer<ForumV2ReplyCreateResponse> ForumV2Manager::createReply(uint64_t forumID,
                                                                           uint64_t threadID, uint64_t postID,
                                                                           ForumV2ReplyPayload payload) {
  return withRequiredKey<ForumV2ReplyCreateResponse>(
      *this, [forumID, threadID, postID, payload](ForumV2Manager& self, const std::string& key) {
        // The request is built before the lambda returns, so `self` is enough and no further
        // pointer is taken. The fields are filled by position, here from the post up to the forum,
        // the reverse of the calls above. The IDs share one integer type, so the compiler would
        // not notice a swap.
        return self.webService()->requestReplyCreate({key, postID, threadID, forumID, payload},
                                                     self.stream().region());
      });
}

// `add` picks between setting the reaction and taking it back; the request takes a list of actions
// and gets just the one.
rx::SignalProducer<ForumV2EmotionalActionsResponse> ForumV2Manager::requestEmotionalAction(
    uint64_t forumID, uint64_t threadID, uint64_t postID, EmotionalAction action, bool add) {
  return withRequiredKey<ForumV2EmotionalActionsResponse>(
      *this, [forumID, threadID, postID, action, add](ForumV2Manager& self, const std::string& key) {
        return self.webService()->requestEmotionalActions({key, forumID, threadID, postID, {action}}, add,
                                                          self.stream().region());
      });
}

// The followee comes before the forum here, while the request takes the forum first. Both are
// uint64_t, so mixed-up arguments still compile. The follower is not passed: the session key
// stands for that user.
rx::SignalProducer<Ok> ForumV2Manager::requestFollow(uint64_t followeeUID, uint64_t forumID, bool follow) {
  return withRequiredKey<Ok>(*this, [followeeUID, forumID, follow](ForumV2Manager& self,
                                                                   const std::string& key) {
    return self.webService()->requestFollow({forumID, key, {followeeUID}}, follow, self.stream().region());
  });
}

}  // namespace tolvan
