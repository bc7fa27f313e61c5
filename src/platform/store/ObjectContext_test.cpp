// The two contexts: ids, saving, rollback, deletes, links, merges and notifications.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/store/StoreError.h"
#include "platform/store/StoreTestSupport.h"

namespace platform::store {
namespace {

using testing::StoreTest;
using ObjectContextTest = StoreTest;

// Keeps the order of its input, so a comparison with the result checks the order of a fetch or
// link as well as its members.
std::vector<int64_t> userIDs(const std::vector<ObjectPtr>& users) {
  std::vector<int64_t> out;
  for (const auto& u : users) out.push_back(u->int64Value("userID"));
  return out;
}

TEST_F(ObjectContextTest, ANewObjectTakesValuesBroughtToItsAttributesTypes) {
  write([&](ObjectContext& ctx) {
    auto u = ctx.insertNewObject("User");
    const auto& e = u->entity();
    // Slots are looked up once and passed to setValue, which takes a slot as well as a name; its
    // result tells whether the value was taken.
    const size_t flag = e.attributeNamed("isFacebookConnected")->slot;
    const size_t score = e.attributeNamed("score")->slot;
    const size_t id = e.attributeNamed("userID")->slot;
    EXPECT_TRUE(u->setValue(flag, 5));  // any other integer is true
    EXPECT_EQ(u->value(flag), Value(1));
    EXPECT_TRUE(u->setValue(score, 2));  // an integer becomes a double
    EXPECT_TRUE(u->value(score).isDouble());
    // A value that doesn't fit is refused, not converted: 1.5 isn't cut to 1 and "1" isn't parsed.
    EXPECT_FALSE(u->setValue(id, 1.5));
    EXPECT_FALSE(u->setValue(id, "1"));
    EXPECT_EQ(u->value(id), Value(0));  // refused values leave the default
    // Null is accepted for an integer attribute and stays null; it doesn't fall back to the
    // default 0.
    EXPECT_TRUE(u->setValue(id, Value()));
    EXPECT_TRUE(u->value(id).isNull());
    EXPECT_FALSE(u->setValue(e.attributes().size(), 1));  // a to-one link's slot or beyond
  });
}

TEST_F(ObjectContextTest, SavedObjectsKeepTheirIdsInBothContexts) {
  int saves = 0;
  auto token = priv().observeDidSave([&](const SaveNotification&) { ++saves; });
  ObjectID id;
  write([&](ObjectContext& ctx) {
    EXPECT_FALSE(ctx.hasChanges());
    auto u = ctx.insertNewObject("User");
    EXPECT_TRUE(u->isInserted());
    EXPECT_EQ(u->int64Value("basicInfoVersion"), 0);  // default
    EXPECT_TRUE(u->setValue("userID", 42));
    EXPECT_TRUE(u->setValue("nickname", "Åsa"));
    EXPECT_TRUE(u->setDateValue("score", std::nullopt));
    EXPECT_FALSE(u->setValue("userID", "not a number"));
    EXPECT_FALSE(u->setValue("noSuchAttribute", 1));
    EXPECT_TRUE(ctx.hasChanges());
    // The key is handed out at insertion, not by the save, so an id taken here can be compared
    // after the save and used in the other context.
    id = u->objectID();
    EXPECT_TRUE(ctx.save().ok());
    EXPECT_FALSE(ctx.hasChanges());
    EXPECT_FALSE(u->isInserted());
    EXPECT_EQ(u->objectID(), id);
    EXPECT_TRUE(ctx.save().ok());  // nothing to save: no notification
  });
  // Two saves succeeded but the second had nothing to write, so one notification is expected.
  // Observers are called on the main loop, which is why the count is checked out here and not in
  // the writer's block.
  EXPECT_EQ(saves, 1);

  auto onMain = main().existingObjectWithID(id);
  ASSERT_TRUE(onMain.ok()) << onMain.error().describe();
  EXPECT_EQ((*onMain)->int64Value("userID"), 42);
  EXPECT_EQ((*onMain)->stringValue("nickname"), "Åsa");
  EXPECT_EQ(main().objectWithID(id), *onMain);  // one object per id in a context

  // Ids survive reopening and are never handed out again.
  openStore();
  auto again = main().fetch(FetchRequest("User"));
  ASSERT_EQ(again->size(), 1u);
  EXPECT_EQ((*again)[0]->objectID().primaryKey(), id.primaryKey());
  write([&](ObjectContext& ctx) {
    auto u = ctx.insertNewObject("User");
    // Greater, not exactly one more: the rule is that no key is reused, and gaps are allowed.
    EXPECT_GT(u->objectID().primaryKey(), id.primaryKey());
  });
}

TEST_F(ObjectContextTest, WriterHasOneObjectPerIdBeforeAndAfterItsSave) {
  write([&](ObjectContext& ctx) {
    auto a = ctx.insertNewObject("User");
    a->setValue("userID", 1);
    // A fault made for a key before it is handed out gives way to the insert.
    const ObjectID nextID(&a->entity(), a->objectID().primaryKey() + 1);
    // Kept in a variable because the registry holds weak pointers: the fault must still be alive
    // when the insert below takes the same key, or there would be nothing to give way.
    auto early = ctx.objectWithID(nextID);
    auto b = ctx.insertNewObject("User");
    b->setValue("userID", 2);
    ctx.insertNewObject("User")->setValue("userID", 3);  // nothing holds it but the context
    EXPECT_EQ(b->objectID(), nextID);
    EXPECT_EQ(ctx.objectWithID(nextID), b);
    EXPECT_EQ(ctx.objectWithID(a->objectID()), a);
    // The fetch first writes the three inserts into the open transaction, then returns the objects
    // the context already holds for those rows, so the pointers match and not just the ids.
    auto fetched = *ctx.fetch(FetchRequest("User").sortedBy("userID"));
    ASSERT_EQ(fetched.size(), 3u);
    EXPECT_EQ(fetched[0], a);
    EXPECT_EQ(fetched[1], b);
    // The id is copied before the vector is cleared. After that the context's list of inserts is
    // the last holder of the third object, and the save empties that list.
    const ObjectID thirdID = fetched[2]->objectID();
    fetched.clear();

    ASSERT_TRUE(ctx.save().ok());
    EXPECT_EQ(ctx.objectWithID(a->objectID()), a);
    EXPECT_EQ(ctx.objectWithID(nextID), b);
    auto third = ctx.objectWithID(thirdID);  // let go of: comes back from its row
    EXPECT_TRUE(third->isFault());
    EXPECT_EQ(third->int64Value("userID"), 3);
    // The row now maps to the object made from its id above, since the variable third keeps that
    // one registered.
    EXPECT_EQ((*ctx.fetch(FetchRequest("User").where(key("userID") == 3)))[0], third);
  });
}

TEST_F(ObjectContextTest, MainContextIsReadOnly) {
  auto id = insertSaved("User", {{"userID", 1}});
  auto u = main().objectWithID(id);
  EXPECT_EQ(main().insertNewObject("User"), nullptr);
  EXPECT_FALSE(u->setValue("userID", 2));
  EXPECT_EQ(u->int64Value("userID"), 1);
  // The read-only context returns an error from save even with nothing changed, unlike the writer,
  // where an empty save succeeds.
  EXPECT_FALSE(main().save().ok());
}

TEST_F(ObjectContextTest, WriterSeesItsUnsavedChangesAndReadersDoNot) {
  insertSaved("User", {{"userID", 1}, {"nickname", "one"}});
  // Declared outside the blocks so that both objects, with their unsaved changes, last from the
  // first block to the second.
  ObjectPtr one, two;
  write([&](ObjectContext& ctx) {
    auto fetched = ctx.fetch(FetchRequest("User").where(key("userID") == 1));
    ASSERT_EQ(fetched->size(), 1u);
    one = (*fetched)[0];
    one->setValue("nickname", "uno");
    two = ctx.insertNewObject("User");
    two->setValue("userID", 2);
    // Counting flushes as fetching does: the changed nickname and the new row are in the open
    // transaction by the time the SQL runs.
    EXPECT_EQ(*ctx.count(FetchRequest("User").where(key("nickname") == "uno")), 1u);
    EXPECT_EQ(*ctx.count(FetchRequest("User")), 2u);
  });
  // The reader sees only what is committed, while the writer's changes wait.
  EXPECT_EQ(*main().count(FetchRequest("User")), 1u);
  EXPECT_EQ(*main().count(FetchRequest("User").where(key("nickname") == "uno")), 0u);
  write([&](ObjectContext& ctx) {
    // The object already has an unsaved change; the delete comes on top of it, and the rollback
    // below must undo both.
    ctx.deleteObject(one);
    EXPECT_TRUE(one->isDeleted());
    EXPECT_EQ(userIDs(*ctx.fetch(FetchRequest("User"))), (std::vector<int64_t>{2}));

    // Rollback treats the two objects differently. The first has a committed row, so it is live
    // again and reads "one" from it; the second never had one, so it is cut off from its context.
    ctx.rollback();
    EXPECT_FALSE(ctx.hasChanges());
    EXPECT_FALSE(one->isDeleted());
    EXPECT_EQ(one->stringValue("nickname"), "one");
    EXPECT_EQ(two->context(), nullptr);
    EXPECT_EQ(userIDs(*ctx.fetch(FetchRequest("User"))), (std::vector<int64_t>{1}));
    one.reset();
    two.reset();
  });
  EXPECT_EQ(*main().count(FetchRequest("User")), 1u);
}

TEST_F(ObjectContextTest, FailedSaveRollsBackAndReports) {
  insertSaved("User", {{"userID", 1}});
  // Another connection adds a rule that makes inserts of user 666 fail.
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &raw), SQLITE_OK);
  // A trigger belongs to the database schema, so the store's own connection obeys it too. ABORT
  // undoes just the failing statement and leaves the transaction open, with the rows written
  // before it still in place.
  ASSERT_EQ(sqlite3_exec(raw,
                         "CREATE TRIGGER refuse BEFORE INSERT ON \"User\" WHEN NEW.userID = 666 "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);

  write([&](ObjectContext& ctx) {
    auto good = ctx.insertNewObject("User");
    good->setValue("userID", 2);
    auto bad = ctx.insertNewObject("User");
    bad->setValue("userID", 666);
    // A fetch that cannot write the changes first reports it and keeps them.
    EXPECT_FALSE(ctx.fetch(FetchRequest("User")).ok());
    EXPECT_TRUE(ctx.hasChanges());
    // Deleting an object that was never stored takes its insert out of the work, so the save goes
    // through with user 2 alone and the count is 2 with the user stored at the start.
    ctx.deleteObject(bad);
    EXPECT_TRUE(ctx.save().ok());
    EXPECT_EQ(*ctx.count(FetchRequest("User")), 2u);

    auto other = ctx.insertNewObject("User");
    other->setValue("userID", 3);
    auto again = ctx.insertNewObject("User");
    again->setValue("userID", 666);
    // The save fails as a whole: user 3 is valid but is discarded along with 666, and its object
    // loses its context.
    auto err = ctx.save();
    ASSERT_FALSE(err.ok());
    EXPECT_EQ(err.error().domain(), kCocoaErrorDomain);
    EXPECT_EQ(err.error().code(), kPersistentStoreSaveError);
    // The low byte is the primary SQLite result code. A trigger's refusal has the extended code
    // 1811, and 1811 & 0xff = 19, which is SQLITE_CONSTRAINT; the mask makes the check hold for
    // either form.
    EXPECT_EQ(sqliteCodeOf(err.error()) & 0xff, SQLITE_CONSTRAINT);
    EXPECT_FALSE(ctx.hasChanges());
    EXPECT_EQ(other->context(), nullptr);
  });
  EXPECT_EQ(userIDs(*main().fetch(FetchRequest("User").sortedBy("userID"))), (std::vector<int64_t>{1, 2}));
}

TEST_F(ObjectContextTest, AnUpdateWritesTheColumnsItChangedAndLeavesTheOthersAsStored) {
  const ObjectID id = insertSaved("User", {{"userID", 1}, {"nickname", "Åsa"}, {"score", 1.5}});
  // Changes rows over a separate connection. SQLite allows one writer at a time, so this has to be
  // called while the writing context has no open transaction: before its first flush, or after a
  // save.
  auto rawSet = [&](const char* sql) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &raw), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
  };
  write([&](ObjectContext& ctx) {
    auto user = *ctx.existingObjectWithID(id);
    ASSERT_EQ(user->stringValue("nickname"), "Åsa");  // read before the row changes below
    rawSet("UPDATE \"User\" SET nickname = 'Bo', score = 9");
    EXPECT_TRUE(user->setValue("userID", 2));
    // Compared with the value the object holds, 1.5, not with the 9 now in the row. No column is
    // marked as changed, so the stored 9 stays.
    EXPECT_TRUE(user->setValue("score", 1.5));  // its value already: no change
    (void)ctx.count(FetchRequest("User"));      // written into the open transaction here
    // A change made after the flush but before the save: it has to be written as well, into the
    // same transaction that already holds userID = 2.
    EXPECT_TRUE(user->setValue("basicInfoVersion", 7));
    EXPECT_TRUE(ctx.save().ok());
    // After the save the next change alone is written.
    rawSet("UPDATE \"User\" SET userID = 5");
    EXPECT_TRUE(user->setValue("isFacebookConnected", true));
    EXPECT_TRUE(ctx.save().ok());
  });
  auto stored = main().fetch(FetchRequest("User"));
  ASSERT_TRUE(stored.ok());
  ASSERT_EQ(stored->size(), 1u);
  auto& user = (*stored)[0];
  // The save wrote 2, then the other connection stored 5. The object still held 2, but the last
  // save wrote isFacebookConnected alone, so 5 stands; writing the whole row would have brought 2
  // back.
  EXPECT_EQ(user->int64Value("userID"), 5);
  EXPECT_EQ(user->int64Value("basicInfoVersion"), 7);
  EXPECT_TRUE(user->boolValue("isFacebookConnected"));
  // The object had read "Åsa" and 1.5 before the row was changed elsewhere; neither column was
  // changed through it, so neither old value is written back.
  EXPECT_EQ(user->stringValue("nickname"), "Bo");
  EXPECT_EQ(user->doubleValue("score"), 9);
}

TEST_F(ObjectContextTest, LinksKeepTheirInverses) {
  write([&](ObjectContext& ctx) {
    auto list = ctx.insertNewObject("BuddyList");
    auto a = ctx.insertNewObject("User");
    a->setValue("userID", 1);
    auto b = ctx.insertNewObject("User");
    b->setValue("userID", 2);
    // One link is made from the to-many side and the next from the to-one side; both must show up
    // from either end.
    EXPECT_TRUE(list->addToMany("buddies", a));
    EXPECT_TRUE(b->setToOne("partOfBuddyList", list));
    EXPECT_EQ(userIDs(list->toMany("buddies")), (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(a->toOne("partOfBuddyList"), list);
    EXPECT_TRUE(list->removeFromMany("buddies", a));
    EXPECT_EQ(a->toOne("partOfBuddyList"), nullptr);

    // Many-to-many.
    auto tag = ctx.insertNewObject("Tag");
    tag->setValue("tagID", 7);
    EXPECT_TRUE(tag->addToMany("taggedUsers", a));
    EXPECT_TRUE(b->addToMany("taggedAs", tag));
    EXPECT_EQ(userIDs(tag->toMany("taggedUsers")), (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(a->toMany("taggedAs"), std::vector<ObjectPtr>{tag});
    EXPECT_TRUE(tag->removeFromMany("taggedUsers", b));
    EXPECT_TRUE(b->toMany("taggedAs").empty());

    // One-to-one: taking a partner away from another object clears it there.
    auto m1 = ctx.insertNewObject("Message");
    auto r1 = ctx.insertNewObject("Request");
    auto r2 = ctx.insertNewObject("Request");
    EXPECT_TRUE(m1->setToOne("request", r1));
    EXPECT_EQ(r1->toOne("message"), m1);
    // Three objects change in this one call: r2 and m1 now point at each other, and r1, the former
    // partner, is left with no message.
    EXPECT_TRUE(r2->setToOne("message", m1));
    EXPECT_EQ(m1->toOne("request"), r2);
    EXPECT_EQ(r1->toOne("message"), nullptr);

    EXPECT_FALSE(a->setToOne("partOfBuddyList", tag));  // wrong entity
    EXPECT_TRUE(ctx.save().ok());
  });
  // Links are stored, and the to-many side can be searched with "any".
  auto tagged = main().fetch(FetchRequest("User").where(any("taggedAs", key("tagID") == 7)));
  // User 2 was tagged and then untagged before the save, so its join row must not be found here.
  EXPECT_EQ(userIDs(*tagged), (std::vector<int64_t>{1}));
  auto buddies = main().fetch(FetchRequest("User").where(key("partOfBuddyList").hasValue()));
  // User 1 was taken off the list, and the attempt to link it to a tag was refused; had that
  // stored anything, it would be found here too.
  EXPECT_EQ(userIDs(*buddies), (std::vector<int64_t>{2}));
  auto lists = main().fetch(FetchRequest("BuddyList").where(any("buddies", key("userID") == 2)));
  EXPECT_EQ(lists->size(), 1u);
}

TEST_F(ObjectContextTest, DeletesFollowTheDeleteRules) {
  ObjectID chatID, userID, discussionID;
  write([&](ObjectContext& ctx) {
    auto chat = ctx.insertNewObject("Chat");
    auto message = ctx.insertNewObject("Message");
    auto request = ctx.insertNewObject("Request");
    message->setToOne("request", request);
    chat->setToOne("latestMessage", message);
    auto list = ctx.insertNewObject("BuddyList");
    auto user = ctx.insertNewObject("User");
    user->setToOne("partOfBuddyList", list);
    auto discussion = ctx.insertNewObject("Discussion");
    // No variable keeps the members, so the later delete of the discussion must reach them through
    // the link.
    for (int i = 0; i < 3; ++i) ctx.insertNewObject("Member")->setToOne("discussion", discussion);
    ASSERT_TRUE(ctx.save().ok());
    chatID = chat->objectID();
    userID = user->objectID();
    discussionID = discussion->objectID();

    ctx.deleteObject(message);  // cascades to its request; the chat's link without inverse is cleared
    ctx.deleteObject(list);     // nullifies the users' link
    ctx.deleteObject(discussion);
    // Delete rules take effect inside deleteObject, so the cascade and the cleared links can be
    // seen before the save.
    EXPECT_TRUE(request->isDeleted());
    EXPECT_EQ(chat->toOne("latestMessage"), nullptr);
    EXPECT_EQ(user->toOne("partOfBuddyList"), nullptr);
    ASSERT_TRUE(ctx.save().ok());
    // Once the delete is saved the object is detached from the context but still reports itself as
    // deleted, so code holding it can tell.
    EXPECT_EQ(message->context(), nullptr);
    EXPECT_TRUE(message->isDeleted());
  });
  for (const char* entity : {"Message", "Request", "BuddyList", "Discussion", "Member"}) {
    EXPECT_EQ(*main().count(FetchRequest(entity)), 0u) << entity;
  }
  EXPECT_TRUE((*main().existingObjectWithID(chatID))->value("latestMessage").isNull());
  EXPECT_TRUE((*main().existingObjectWithID(userID))->value("partOfBuddyList").isNull());
  // An id whose row is gone gives an error here, whereas objectWithID would return a fault without
  // looking.
  auto gone = main().existingObjectWithID(discussionID);
  ASSERT_FALSE(gone.ok());
  EXPECT_EQ(gone.error().code(), kObjectInaccessibleError);
}

TEST_F(ObjectContextTest, MainLoopStepAfterASaveSeesItAndHeldObjectsAreRefreshed) {
  auto heldID = insertSaved("User", {{"userID", 1}, {"nickname", "old"}});
  auto doomedID = insertSaved("User", {{"userID", 2}});
  auto notHeldID = insertSaved("User", {{"userID", 3}});
  // The main context holds users 1 and 2 but not 3; the merge reports a changed object differently
  // depending on this.
  auto held = *main().existingObjectWithID(heldID);
  auto doomed = *main().existingObjectWithID(doomedID);
  ASSERT_EQ(held->stringValue("nickname"), "old");

  std::vector<ObjectsDidChange> changes;
  auto token = main().observeObjectsDidChange([&](const ObjectsDidChange& c) { changes.push_back(c); });
  std::string seenInStep;
  bool stepRan = false;
  // Queued without waiting, so the main thread is free to run its loop below. The block uses the
  // test's locals by reference, and the wait on stepRan keeps them alive until the last step has
  // run.
  priv().perform([&, this] {
    auto& ctx = priv();
    (*ctx.existingObjectWithID(heldID))->setValue("nickname", "new");
    (*ctx.existingObjectWithID(notHeldID))->setValue("nickname", "three");
    ctx.deleteObject(*ctx.existingObjectWithID(doomedID));
    ctx.insertNewObject("User")->setValue("userID", 4);
    // A failed assertion returns from this block only; the step below is then never queued,
    // stepRan stays false and the wait fails the test.
    ASSERT_TRUE(ctx.save().ok());
    // The writer's next step on the main loop, queued after the save.
    dispatchMain([&] {
      // The save queues its merge on the main loop before it returns, and this step is queued
      // after that, so the held object already has the new value.
      seenInStep = held->stringValue("nickname");
      stepRan = true;
    });
  });
  ASSERT_TRUE(runUntil([&] { return stepRan; }));
  EXPECT_EQ(seenInStep, "new");
  ASSERT_EQ(changes.size(), 1u);
  const auto& c = changes[0];
  EXPECT_EQ(userIDs(c.inserted), (std::vector<int64_t>{4}));
  // A changed object that was held is listed as refreshed; user 3, changed in the same save but
  // not held, is listed as updated instead.
  EXPECT_EQ(c.refreshed, std::vector<ObjectPtr>{held});
  EXPECT_EQ(userIDs(c.updated), (std::vector<int64_t>{3}));
  ASSERT_EQ(c.deleted.size(), 1u);
  EXPECT_EQ(c.deleted[0], doomed);
  EXPECT_TRUE(doomed->isDeleted());
  EXPECT_EQ(doomed->context(), nullptr);

  // An ended observation hears nothing more.
  token.dispose();
  insertSaved("User", {{"userID", 5}});
  EXPECT_EQ(changes.size(), 1u);
}

// Rows are read into the values an object already has (a merge, a refetch,
// a fault firing): every kind of value, and a change of kind, reads back as
// stored, a missing value stays apart from 0 and "", and a row gone
// elsewhere leaves a fault with no values.
TEST_F(ObjectContextTest, RowsReadIntoHeldObjectsKeepEveryKindOfValue) {
  // The zero byte and 250 check that a blob is read by its length and as raw bytes, not as text
  // ending at the first zero.
  const Bytes body{0, 1, 2, 250};
  auto chatID = insertSaved("Chat", {{"chatID", 7}, {"name", "a name longer than a short string buffer"}});
  auto messageID = insertSaved("Message", {{"chatID", 7}, {"createTime", 1.5}, {"body", body}});
  auto chat = *main().existingObjectWithID(chatID);
  auto message = *main().existingObjectWithID(messageID);
  EXPECT_EQ(chat->stringValue("name"), "a name longer than a short string buffer");
  EXPECT_TRUE(chat->value("latestMessageTime").isNull());
  EXPECT_EQ(message->value("body"), Value(body));
  EXPECT_EQ(message->value("createTime"), Value(1.5));
  EXPECT_EQ(message->value("flag"), Value(0));

  struct Step {
    Value name, time;
  };
  // Each step changes the kind or length of what the object held before: the name goes from text
  // to empty, to null, to long text, and the time from 2.0 to null, to 0.0, to -1.25.
  const Step steps[] = {{Value("short"), Value(2.0)},
                        {Value(""), Value()},
                        {Value(), Value(0.0)},
                        {Value("again a name longer than a short string buffer"), Value(-1.25)}};
  for (const auto& step : steps) {
    write([&](ObjectContext& ctx) {
      auto o = *ctx.existingObjectWithID(chatID);
      ASSERT_TRUE(o->setValue("name", step.name));
      ASSERT_TRUE(o->setValue("latestMessageTime", step.time));
      ASSERT_TRUE(ctx.save().ok());
    });
    // Merged into the held object, then read again from its row after a refresh.
    for (int pass = 0; pass < 2; ++pass) {
      EXPECT_EQ(chat->value("name"), step.name) << step.name.string() << " pass " << pass;
      EXPECT_EQ(chat->value("latestMessageTime"), step.time) << pass;
      EXPECT_EQ(chat->value("chatID"), Value(7)) << pass;
      main().refreshObject(chat);
      EXPECT_TRUE(chat->isFault());
    }
  }

  // Let go before the delete so that the merge finds no held object to mark as deleted; the id
  // then has to produce a new fault with no row behind it.
  message.reset();
  write([&](ObjectContext& ctx) {
    ctx.deleteObject(*ctx.existingObjectWithID(messageID));
    ASSERT_TRUE(ctx.save().ok());
  });
  auto gone = main().objectWithID(messageID);
  ASSERT_TRUE(gone->isFault());
  // Reading fires the fault, which finds no row: the values are null, not the entity's defaults,
  // and the object becomes inaccessible.
  EXPECT_TRUE(gone->value("body").isNull());
  EXPECT_TRUE(gone->value("chatID").isNull());
  EXPECT_TRUE(gone->isInaccessible());
}

TEST_F(ObjectContextTest, PerformRunsInOrderOnTheContextsQueue) {
  // Needs no lock: the queue is serial, and the test reads the list only after performAndWait has
  // returned.
  std::vector<int> order;
  bool onQueue = true;
  for (int i = 0; i < 5; ++i) {
    // The index is captured by value because the block may run after the loop has moved on.
    priv().perform([&, i] {
      onQueue = onQueue && priv().isOnQueue();
      order.push_back(i);
    });
  }
  // Called from outside the queue, so it lines up behind the five units and returns once all six
  // have run.
  priv().performAndWait([&] { order.push_back(5); });
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(onQueue);
  EXPECT_FALSE(priv().isOnQueue());
  bool ran = false;
  main().perform([&] { ran = main().isOnQueue(); });
  // The main context's perform runs its work later even when called on the main thread, so the
  // loop must turn before ran can be true.
  runUntilIdle();
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace platform::store
