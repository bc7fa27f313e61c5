/*
 * Sorts the objects of one change announcement into a change set per entity, then hands each
 * filled set to its handler and its subject. Construction only stores the context; nothing arrives
 * until start() has run. The batch is local to processNotification, so nothing carries over from
 * one announcement to the next.
 */
#include "store/KWStoreObserver.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/store/ObjectContext.h"
#include "store/MoxChat.h"
#include "store/MoxMessage.h"

namespace tolvan {

using platform::store::ObjectPtr;

KWStoreObserver::KWStoreObserver(std::shared_ptr<platform::store::ObjectContext> context)
    : context_(std::move(context)) {}

// Kept out of the constructor, where no shared_ptr owns the object yet and a weak reference to it
// could not be taken.
void KWStoreObserver::start() {
  // The main context announces on the main loop.
  notifObserver_ =
      context_->observeObjectsDidChange(platform::bindWeak(this, &KWStoreObserver::processNotification));
}

KWStoreObserver::~KWStoreObserver() {
  // Disposed first, so that no change is processed while the subjects complete.
  notifObserver_.dispose();
  notifChat_.sendCompleted();
  notifDiscussion_.sendCompleted();
  notifMessage_.sendCompleted();
  notifTag_.sendCompleted();
  notifUser_.sendCompleted();
}

namespace {

template <class Key>
void put(KWStoreChangeSet<Key>& set, KWStoreChangeKind kind, const Key& key, const ObjectPtr& object) {
  // The kind's entry is created here, together with its first object, which is why a kind is never
  // present empty.
  set[kind].emplace(key, object);  // of two objects with one key, the first stays
}

}  // namespace

void KWStoreObserver::add(Batch& batch, const ObjectPtr& object, KWStoreChangeKind kind) {
  const auto& name = object->entity().name();
  bool inserted = kind == KWStoreChangeKind::Inserted;
  // Only a flag: however many such objects a batch holds, the handler runs once.
  if (name == "MoxBuddyList") {
    batch.buddyList = true;
  } else if (name == "MoxChat") {
    if (object->value("chatID").isNull()) return;
    put(batch.chats, kind, MoxChat(object).chatObjectID(), object);
  } else if (name == "MoxMessage") {
    if (inserted || object->value("chatID").isNull())
      return;  // new messages reach screens through the chat manager
    put(batch.messages, kind, MoxMessage(object).messageObjectID(), object);
  } else if (name == "MoxDiscussion" || name == "MoxTag" || name == "MoxUser") {
    // An entity added to the condition above needs its own case here and in the choice of set
    // below; otherwise it is read by userID and filed with the users.
    const char* keyName = name == "MoxDiscussion" ? "discussionID" : name == "MoxTag" ? "tagID" : "userID";
    auto key = object->value(keyName);
    if (key.isNull()) return;
    auto& set = name == "MoxDiscussion" ? batch.discussions : name == "MoxTag" ? batch.tags : batch.users;
    put(set, kind, key.toUInt64(), object);
  }
  // Members and message requests are not observed.
}

void KWStoreObserver::processNotification(const platform::store::ObjectsDidChange& change) {
  Batch batch;
  for (const auto& o : change.inserted) add(batch, o, KWStoreChangeKind::Inserted);
  for (const auto& o : change.updated) add(batch, o, KWStoreChangeKind::Updated);
  // A refreshed object counts as updated. One that is in both lists is reported once, since put()
  // keeps the first.
  for (const auto& o : change.refreshed) add(batch, o, KWStoreChangeKind::Updated);
  digestSignalInfo(batch);
}

namespace {

template <class Set, class Handler>
void handOut(const Set& set, const Handler& handler, const rx::Subject<Set>& subject) {
  if (set.empty()) return;
  if (handler) handler(set);
  subject.sendNext(set);
}

}  // namespace

void KWStoreObserver::digestSignalInfo(const Batch& batch) {
  // The handler first, so that view-model caches are fresh when screens hear
  // the signal. The buddy list has a handler but no signal.
  if (batch.buddyList && handlers_.processBuddyListChanges) handlers_.processBuddyListChanges();
  handOut(batch.chats, handlers_.processChatChanges, notifChat_);
  handOut(batch.discussions, handlers_.processDiscussionChanges, notifDiscussion_);
  handOut(batch.messages, handlers_.processMessageChanges, notifMessage_);
  handOut(batch.tags, handlers_.processTagChanges, notifTag_);
  handOut(batch.users, handlers_.processUserChanges, notifUser_);
}

}  // namespace tolvan
