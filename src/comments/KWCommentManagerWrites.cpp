// The comment manager's writes: creating (pictures first), editing, liking
// and deleting comments and replies, with the counters and caches in step.
#include "comments/KWCommentManager.h"

#include "comments/KWCommentObjectID.h"
#include "comments/KWCommentWebService.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "rx/SignalCombine.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

namespace {

// A template because the writes hand back signals of different types. The refusal arrives as an
// error on the returned signal, so a caller handles it in the same place as a failed request.
template <class T>
rx::Signal<T> refusedWrite() {
  return rx::Signal<T>::error(KWErrorUtility::wrongParamError());
}

// Counts from outside never wrap below zero.
uint64_t commentManagerWritesLess(uint64_t value, uint64_t by) {
  // Unsigned subtraction would wrap: taking 4 from a count of 2 gives 0 here instead of a huge
  // number.
  return value >= by ? value - by : 0;
}

}  // namespace

// Turns the pictures of a create into one list of addresses, delivered once. If an upload fails,
// the zipped signal fails too and createRemote never gets to its request.
rx::Signal<std::vector<std::string>> KWCommentManager::uploadImages(const KWCommentCreateParams& params) {
  using Urls = std::vector<std::string>;
  // An empty list is a value, so flattenMap in createRemote still runs for a comment without
  // pictures. A signal that merely completed would create nothing.
  if (params.images.empty()) return rx::Signal<Urls>::just({});
  // Tested after the empty case, so a text-only create does not need the services.
  if (!services_) return rx::Signal<Urls>::error(KWErrorUtility::nilResultError());
  std::vector<rx::Signal<std::string>> uploads;
  // With take(1) each upload gives one address and ends, so the zip yields a single list and the
  // comment is created once.
  for (const auto& image : params.images) uploads.push_back(services_->uploadImage(image).take(1));
  // Together; the addresses in picture order once every upload has delivered.
  return rx::zip(uploads);
}

// Uploads, builds the request and sends it; the value is the new comment's id. The sent pointer is
// plain and written only when the uploads have answered, so the caller must keep its target alive
// until then. Callers do so by capturing the owning shared pointer in their own lambdas.
rx::Signal<uint64_t> KWCommentManager::createRemote(const KWCommentCreateParams& params, uint64_t parentID,
                                                    KWCommentRequestParamCreate* sent) {
  // The lambda below captures this copy and not the manager, since an upload may answer after the
  // manager has gone.
  auto web = webService_;
  auto holder = std::make_shared<KWCommentRequestParamCreate>();
  return uploadImages(params).flattenMap(
      [web, params, parentID, holder, sent](const std::vector<std::string>& urls) {
        *holder = KWCommentRequestParamCreate::paramsWithCommentCreate(params, urls);
        // In the request this field carries the id being answered, and 0 for a comment directly on
        // the object.
        holder->commentID = parentID;
        // Copied out before the request starts, so the caller's map step finds it filled when the
        // id comes back.
        if (sent) *sent = *holder;
        return web->requestCreateComment(*holder);
      });
}

// Builds the local picture of what was just created, since the service answers with an id only.
// Comments and replies share these fields; the caller sets what differs, the reply count of a
// comment or the parent of a reply.
template <class Model>
void KWCommentManager::fillLocalCopy(Model& model, const KWCommentCreateParams& params,
                                     const KWCommentRequestParamCreate& sent, uint64_t commentID) const {
  model.objectID = params.objectID;
  model.message = params.content;
  // Taken from the sent request and not from params, because the picture addresses exist only
  // after the upload.
  model.attachments = sent.attachments;
  model.commentID = commentID;
  model.userID = stream().currentUserID();
  model.userDisplayName = services_ ? services_->currentUserDisplayName() : std::string();
  model.avatarImage = services_ ? services_->currentUserAvatarURL() : std::nullopt;
  model.createdTime = platform::clock().now();
  model.likeCount = 0;
  model.didSelfLike = false;
  // Marks an object made here from the user's own input; partitionCommentsForMore splits a list by
  // this mark.
  model.localStatus = 1;
  model.contentTemplate = params.contentTemplate;
  model.setScopes(params.scopes);
  model.taggedUserIDs = sent.taggedUserIDs;
}

// Creates on the service first and touches local state only once the id has arrived, so a failed
// upload or request leaves counters, caches and listeners alone.
rx::Signal<rx::Unit> KWCommentManager::requestCreateCommentWithParams(const KWCommentCreateParams& params) {
  if (!isWellFormedObjectID(params.objectID)) return refusedWrite<rx::Unit>();
  auto self = platform::weakSelf(this);
  // Shared by both lambdas: the first fills it through createRemote, the second reads attachments
  // and tagged users from it.
  auto sent = std::make_shared<KWCommentRequestParamCreate>();
  // Deferred, so uploads begin on subscription and not when the signal is made. If the manager has
  // gone by then, the signal completes without a value or an error.
  return rx::Signal<uint64_t>::defer([self, params, sent]() {
           auto me = self.lock();
           return me ? me->createRemote(params, 0, sent.get()) : rx::Signal<uint64_t>::empty();
         })
      .map([self, params, sent](uint64_t id) {
        auto me = self.lock();
        // The service already has the comment, so the caller still gets its value; only the local
        // bookkeeping is skipped.
        if (!me) return rx::Unit{};
        auto comment = std::make_shared<KWComment>();
        me->fillLocalCopy(*comment, params, *sent, id);
        comment->totalCommentReplyCount = 0;
        me->didCreateNewComment_.sendNext(comment);
        // Counters are raised only when statistics are stored for this object. A missing entry
        // stays missing, as a count started from nothing would be wrong.
        if (auto stats = me->storedStats(params.objectID)) {
          stats->commentCount += 1;
          stats->commentAndReplyCount += 1;
          me->didUpdateThreadStats_.sendNext(stats);
          me->writeObjectStats();
        }
        auto batch = me->peekCommentFirstBatchForObject(params.objectID);
        // The new comment goes in front and the batch does its own trimming: a full batch of 20 is
        // offered 21 and drops the last. The file is written only if the batch reports a change.
        std::vector<KWCommentPtr> list = {comment};
        list.insert(list.end(), batch->commentArr().begin(), batch->commentArr().end());
        if (batch->updateWithCommentArr(list)) me->writeFirstBatch(params.objectID, *batch);
        return rx::Unit{};
      });
}

// Answers the comment itself, so the new reply carries no tagged name or user.
rx::Signal<KWCommentReplyPtr> KWCommentManager::requestCreateCommentReplyWithParams(
    const KWCommentCreateParams& params, const KWCommentPtr& comment) {
  return requestCreateCommentReplyWithParams(params, comment, nullptr);
}

// Replies are stored one level deep, though a reply can answer another reply. If comment 10 has
// reply 11 and the user answers 11, the request names 11 as its parent, while the local reply
// copies 11's parentCommentID, 10, and tags 11's author.
rx::Signal<KWCommentReplyPtr> KWCommentManager::requestCreateCommentReplyWithParams(
    const KWCommentCreateParams& params, const KWCommentPtr& parent, const KWCommentReplyPtr& answered) {
  if (!isWellFormedObjectID(params.objectID)) return refusedWrite<KWCommentReplyPtr>();
  if (!parent) return rx::Signal<KWCommentReplyPtr>::error(kNilParamError());
  auto self = platform::weakSelf(this);
  auto sent = std::make_shared<KWCommentRequestParamCreate>();
  const uint64_t parentID = answered ? answered->commentID : parent->commentID;
  return rx::Signal<uint64_t>::defer([self, params, sent, parentID]() {
           auto me = self.lock();
           return me ? me->createRemote(params, parentID, sent.get()) : rx::Signal<uint64_t>::empty();
         })
      .map([self, params, sent, parent, answered](uint64_t id) {
        // Made before the manager is looked up, so a caller gets a non-null though blank reply
        // even when the manager has gone.
        auto reply = std::make_shared<KWCommentReply>();
        auto me = self.lock();
        if (!me) return reply;
        me->fillLocalCopy(*reply, params, *sent, id);
        if (answered) {
          reply->parentCommentID = answered->parentCommentID;
          reply->taggedName = answered->userDisplayName;
          reply->taggedUserID = answered->userID;
        } else {
          reply->parentCommentID = parent->commentID;
        }
        // Changes the caller's own parent object, and does so before the announcement, so
        // listeners see the new reply and the raised count together.
        parent->totalCommentReplyCount += 1;
        parent->insertCommentReplyArr({reply});
        me->didUpdateComment_.sendNext(parent);
        if (auto stats = me->storedStats(params.objectID)) {
          // Only the combined count moves; commentCount covers top-level comments and stays as it
          // was.
          stats->commentAndReplyCount += 1;
          me->didUpdateThreadStats_.sendNext(stats);
          me->writeObjectStats();
        }
        me->updateCachesWithComment(parent, params.objectID);
        return reply;
      });
}

// For callers that know only the id being answered. With no parent object at hand it builds no
// local reply, and it changes no counters or caches and announces nothing.
rx::Signal<rx::Unit> KWCommentManager::requestCreateCommentReplyWithParamsCommentID(
    const KWCommentCreateParams& params, uint64_t commentID) {
  if (!isWellFormedObjectID(params.objectID)) return refusedWrite<rx::Unit>();
  auto self = platform::weakSelf(this);
  return rx::Signal<uint64_t>::defer([self, params, commentID]() {
           auto me = self.lock();
           return me ? me->createRemote(params, commentID, nullptr) : rx::Signal<uint64_t>::empty();
         })
      .map([](uint64_t) { return rx::Unit{}; });
}

// The text and edit time change only after the service has accepted the edit, so a failure leaves
// the comment as it was.
rx::Signal<uint64_t> KWCommentManager::requestUpdateComment(const KWCommentPtr& comment,
                                                            const std::string& objectID,
                                                            const std::string& content) {
  if (!isWellFormedObjectID(objectID)) return refusedWrite<uint64_t>();
  if (!comment) return rx::Signal<uint64_t>::error(kNilParamError());
  auto self = platform::weakSelf(this);
  return webService_->requestUpdateComment(objectID, comment->commentID, content)
      .map([self, comment, objectID, content](uint64_t id) {
        if (auto me = self.lock()) {
          comment->message = content;
          comment->editedTime = platform::clock().now();
          me->didUpdateComment_.sendNext(comment);
          me->updateCachesWithComment(comment, objectID);
        }
        return id;
      });
}

// Uses the same service call as a comment edit, with the reply's id. The caches are refreshed
// through the parent, which holds its replies.
rx::Signal<uint64_t> KWCommentManager::requestUpdateCommentReply(const KWCommentReplyPtr& reply,
                                                                 const std::string& objectID,
                                                                 const KWCommentPtr& parent,
                                                                 const std::string& content) {
  if (!isWellFormedObjectID(objectID)) return refusedWrite<uint64_t>();
  if (!reply) return rx::Signal<uint64_t>::error(kNilParamError());
  auto self = platform::weakSelf(this);
  return webService_->requestUpdateComment(objectID, reply->commentID, content)
      .map([self, reply, parent, objectID, content](uint64_t id) {
        if (auto me = self.lock()) {
          reply->message = content;
          reply->editedTime = platform::clock().now();
          me->didUpdateCommentReply_.sendNext(reply);
          me->updateCachesWithComment(parent, objectID);
        }
        return id;
      });
}

// Sends the like and then publishes the comment as the caller passed it. Neither likeCount nor
// didSelfLike is set here, so the caller puts the new values on the object itself.
rx::Signal<rx::Unit> KWCommentManager::requestUpdateCommentLike(const KWCommentPtr& comment,
                                                                const std::string& objectID, bool like) {
  if (!isWellFormedObjectID(objectID)) return refusedWrite<rx::Unit>();
  if (!comment) return rx::Signal<rx::Unit>::error(kNilParamError());
  auto self = platform::weakSelf(this);
  return webService_->requestLike(objectID, comment->commentID, like)
      .doNext([self, comment, objectID](const rx::Unit&) {
        if (auto me = self.lock()) {
          me->didUpdateComment_.sendNext(comment);
          me->updateCachesWithComment(comment, objectID);
        }
      });
}

// Announces the reply, but refreshes the caches by its parent, as for a reply's edit.
rx::Signal<rx::Unit> KWCommentManager::requestUpdateCommentReplyLike(const KWCommentReplyPtr& reply,
                                                                     const KWCommentPtr& parent,
                                                                     const std::string& objectID, bool like) {
  if (!isWellFormedObjectID(objectID)) return refusedWrite<rx::Unit>();
  if (!reply) return rx::Signal<rx::Unit>::error(kNilParamError());
  auto self = platform::weakSelf(this);
  return webService_->requestLike(objectID, reply->commentID, like)
      .doNext([self, reply, parent, objectID](const rx::Unit&) {
        if (auto me = self.lock()) {
          me->didUpdateCommentReply_.sendNext(reply);
          me->updateCachesWithComment(parent, objectID);
        }
      });
}

rx::Signal<rx::Unit> KWCommentManager::requestDeleteCommentForObject(const std::string& objectID,
                                                                     const KWCommentPtr& comment,
                                                                     bool isAdmin) {
  if (!isWellFormedObjectID(objectID)) return refusedWrite<rx::Unit>();
  if (!comment) return rx::Signal<rx::Unit>::error(kNilParamError());
  auto self = platform::weakSelf(this);
  return webService_->requestDeleteComment(comment->commentID, objectID, isAdmin)
      .doNext([self, comment, objectID](const rx::Unit&) {
        auto me = self.lock();
        if (!me) return;
        auto stats = me->storedStats(objectID);
        if (stats) {
          stats->commentCount = commentManagerWritesLess(stats->commentCount, 1);
          // The comment takes its loaded replies with it. With 3 loaded replies, 4 are subtracted,
          // and a stored count of 2 ends at 0.
          stats->commentAndReplyCount =
              commentManagerWritesLess(stats->commentAndReplyCount, 1 + comment->replyComments.size());
        }
        me->didUpdateThreadStats_.sendNext(stats);
        // Listeners hear of the new counts before the deletion, and the caches drop the comment
        // only after both; the tests hold the first two to this order.
        me->didDeleteComment_.sendNext(comment);
        me->writeObjectStats();
        me->removeCommentFromCaches(comment, objectID);
      });
}

// Deleting a reply keeps its parent, so the parent is updated in the caches and not removed.
// commentCount does not move.
rx::Signal<rx::Unit> KWCommentManager::requestDeleteCommentForObject(const std::string& objectID,
                                                                     const KWCommentReplyPtr& reply,
                                                                     const KWCommentPtr& parent,
                                                                     bool isAdmin) {
  if (!isWellFormedObjectID(objectID)) return refusedWrite<rx::Unit>();
  if (!reply || !parent) return rx::Signal<rx::Unit>::error(kNilParamError());
  auto self = platform::weakSelf(this);
  return webService_->requestDeleteComment(reply->commentID, objectID, isAdmin)
      .doNext([self, reply, parent, objectID](const rx::Unit&) {
        auto me = self.lock();
        if (!me) return;
        auto stats = me->storedStats(objectID);
        if (stats) stats->commentAndReplyCount = commentManagerWritesLess(stats->commentAndReplyCount, 1);
        // The parent loses the reply before anything is announced, so every listener below sees it
        // already shortened.
        parent->removeCommentReply(reply->commentID);
        parent->totalCommentReplyCount = commentManagerWritesLess(parent->totalCommentReplyCount, 1);
        // The order is reply, comment, statistics, deletion, and a test compares it exactly. Keep
        // it when adding an event.
        me->didUpdateCommentReply_.sendNext(reply);
        me->didUpdateComment_.sendNext(parent);
        me->didUpdateThreadStats_.sendNext(stats);
        me->didDeleteCommentReply_.sendNext(reply);
        me->writeObjectStats();
        me->updateCachesWithComment(parent, objectID);
      });
}

}  // namespace tolvan
