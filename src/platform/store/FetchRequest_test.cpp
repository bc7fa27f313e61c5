// Predicates, sorting, limits and counts against a small table of chats.

#include <set>

#include <gtest/gtest.h>

#include "platform/store/FetchCompiler.h"
#include "platform/store/StoreTestSupport.h"

namespace platform::store {
namespace {

using testing::StoreTest;

// Five chats, c1 to c5, saved before each test, and helpers that turn a fetch into their labels. A
// test then states which rows it expects by label, without knowing the primary keys the store gave
// out.
class FetchRequestTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    write([&](ObjectContext& ctx) {
      auto message = [&](int64_t messageID) {
        auto m = ctx.insertNewObject("Message");
        m->setValue("messageID", messageID);
        return m;
      };
      struct Row {
        const char* label;
        uint64_t chatID;
        int type, flag, status;
        Value name;
        int64_t verified, read;  // message ids, 0: no link
        double time;
      };
      // Rows that tell the cases apart: flags 256 and 1 fall in mask 257, 1024 and 512 in mask
      // 1536. c2 and c5 share time 200, which makes a tie, c4 has neither a name nor links, and
      // the largest unsigned id of c5 is stored as -1.
      const Row rows[] = {
          {"c1", 1, 1, 0, 0, "Team", 10, 8, 100},
          {"c2", 2, 1, 256, 0, "Équipe", 20, 0, 200},
          {"c3", 123456, 3, 1024, 1, "tëam two", 30, 30, 300},
          {"c4", 4, 4, 1, 0, Value(), 0, 0, 400},
          {"c5", UINT64_MAX, 1, 512, 0, "Straße", 5, 0, 200},
      };
      for (const auto& r : rows) {
        auto c = ctx.insertNewObject("Chat");
        c->setValue("chatID", r.chatID);
        c->setValue("chatType", r.type);
        c->setValue("flag", r.flag);
        c->setValue("status", r.status);
        c->setValue("name", r.name);
        c->setValue("latestMessageTime", r.time);
        if (r.verified) {
          auto m = message(r.verified);
          c->setToOne("latestVerifiedMessage", m);
          if (r.verified == 10) message10_ = m->objectID();
        }
        // c3 has 30 for both links, so both point to one Message; c1 gets two, 10 and 8; for c2,
        // c4 and c5 this link stays empty.
        if (r.read)
          c->setToOne("lastReadMessage",
                      r.read == r.verified ? c->toOne("latestVerifiedMessage") : message(r.read));
        // The key is read before save(), so looking labels up later depends on saving not changing
        // it.
        labels_[c->objectID().primaryKey()] = r.label;
      }
      ASSERT_TRUE(ctx.save().ok());
    });
  }

  // Labels of the chats the main context fetches, in fetch order.
  std::vector<std::string> fetchLabels(const FetchRequest& request) {
    auto result = main().fetch(request);
    // What follows << is evaluated only when the check fails, so error() is not called on a good
    // result.
    EXPECT_TRUE(result.ok()) << result.error().describe();
    std::vector<std::string> out;
    if (result.ok()) {
      for (const auto& o : *result) out.push_back(labels_[o->objectID().primaryKey()]);
    }
    return out;
  }
  // The requests carry no sort key, so the labels are compared as a set, where order does not
  // count.
  std::set<std::string> matching(const Predicate& p) {
    auto v = fetchLabels(FetchRequest("Chat").where(p));
    return {v.begin(), v.end()};
  }

  std::map<int64_t, std::string> labels_;
  ObjectID message10_;
};

TEST_F(FetchRequestTest, EveryPredicateFormSelectsTheRightRows) {
  auto lv = key("latestVerifiedMessage");
  auto lr = key("lastReadMessage");
  // The text cases separate the two foldings. Ignoring case alone, E is found in Team, Équipe and
  // Straße but not in tëam two, whose only e has a diaeresis; ignoring diacritics alone, team is
  // found in tëam two but not in Team, whose T is a capital. Folding case also turns ß into ss, so
  // STRASSE finds Straße.
  struct Case {
    const char* what;
    Predicate predicate;
    std::set<std::string> expected;
  };
  // Missing values decide several cases. The linked subtraction gives 10 - 8 = 2 for c1 and 30 -
  // 30 = 0 for c3, while c2, c4 and c5 lack a last read message, so the result is NULL and they
  // drop out. Of the unread chats, c2 and c4 fall to mask 257 and c3 to its status; c1 passes by 2
  // > 0, and c5 because it has a verified message and no read one.
  const Case cases[] = {
      {"all", Predicate(), {"c1", "c2", "c3", "c4", "c5"}},
      {"none", Predicate::alwaysFalse(), {}},
      {"=", key("chatID") == 1, {"c1"}},
      {"= unsigned max", key("chatID") == UINT64_MAX, {"c5"}},
      {"!=", key("chatID") != 1, {"c2", "c3", "c4", "c5"}},
      {"!= counts no value as different", key("name") != "Team", {"c2", "c3", "c4", "c5"}},
      {"= no value", key("name") == Value(), {"c4"}},
      {"<", key("chatType") < 3, {"c1", "c2", "c5"}},
      {"<=", key("chatType") <= 3, {"c1", "c2", "c3", "c5"}},
      {">", key("chatType") > 3, {"c4"}},
      {">=", key("latestMessageTime") >= 300.0, {"c3", "c4"}},
      {"in", key("chatID").in({1, 4, 99}), {"c1", "c4"}},
      {"in, empty", key("chatID").in({}), {}},
      {"not in", !key("chatID").in({1, 4}), {"c2", "c3", "c5"}},
      {"bit mask clear", (key("flag") & 257) == 0, {"c1", "c3", "c5"}},
      {"bit mask set", (key("flag") & 1536) != 0, {"c3", "c5"}},
      {"and", key("chatType") == 1 && key("status") == 0, {"c1", "c2", "c5"}},
      {"or", key("chatType") == 4 || key("status") == 1, {"c3", "c4"}},
      {"not of a comparison with no value", !(key("name") == "Team"), {"c2", "c3", "c4", "c5"}},
      {"has value", lv.hasValue(), {"c1", "c2", "c3", "c5"}},
      {"has no value", !lv.hasValue(), {"c4"}},
      {"linked arithmetic",
       key("latestVerifiedMessage.messageID") - key("lastReadMessage.messageID") > 0,
       {"c1"}},
      {"linked comparison",
       key("lastReadMessage.messageID") < key("latestVerifiedMessage.messageID"),
       {"c1"}},
      {"link is object", lv == Expression::object(message10_), {"c1"}},
      {"unread chats",
       (key("flag") & 257) == 0 && key("status") == 0 &&
           ((!lr.hasValue() && lv.hasValue()) ||
            (lr.hasValue() && lv.hasValue() &&
             key("latestVerifiedMessage.messageID") - key("lastReadMessage.messageID") > 0)),
       {"c1", "c5"}},
      {"contains, exact", key("name").contains("tea"), {}},
      {"contains, case and diacritics", key("name").contains("tEa", kCaseDiacriticInsensitive), {"c1", "c3"}},
      {"contains, case only", key("name").contains("E", kCaseInsensitive), {"c1", "c2", "c5"}},
      {"contains, diacritics only", key("name").contains("team", kDiacriticInsensitive), {"c3"}},
      {"contains, folded sharp s", key("name").contains("STRASSE", kCaseInsensitive), {"c5"}},
      {"begins with", key("name").beginsWith("equ", kCaseDiacriticInsensitive), {"c2"}},
      {"begins with, not inside", key("name").beginsWith("two", kCaseDiacriticInsensitive), {}},
      {"decimal text", key("chatID").decimalText().contains("345"), {"c3"}},
      {"decimal text, unsigned", key("chatID").decimalText().contains("18446744073709551615"), {"c5"}},
      {"name or decimal text",
       key("name").contains("straße", kCaseDiacriticInsensitive) ||
           key("chatID").decimalText().contains("234"),
       {"c3", "c5"}},
  };
  for (const auto& c : cases) EXPECT_EQ(matching(c.predicate), c.expected) << c.what;
}

TEST_F(FetchRequestTest, SortsByKeysThroughLinksWithLimitsAndCounts) {
  // Among the chats of type 1, the descending ids are 2, 1 and -1, the stored form of the largest
  // id, so c5 comes last of the three.
  EXPECT_EQ(fetchLabels(FetchRequest("Chat").sortedBy("chatType").sortedBy("chatID", false)),
            (std::vector<std::string>{"c2", "c1", "c5", "c3", "c4"}));
  // No value sorts last when descending.
  EXPECT_EQ(fetchLabels(FetchRequest("Chat").sortedBy("latestVerifiedMessage.messageID", false)),
            (std::vector<std::string>{"c3", "c2", "c1", "c5", "c4"}));
  // Equal keys come back in one fixed order.
  EXPECT_EQ(fetchLabels(FetchRequest("Chat").sortedBy("latestMessageTime", false)),
            (std::vector<std::string>{"c4", "c3", "c5", "c2", "c1"}));
  // Ids are kept as signed 64-bit numbers, so the largest unsigned id sorts first.
  EXPECT_EQ(fetchLabels(FetchRequest("Chat").sortedBy("chatID")),
            (std::vector<std::string>{"c5", "c1", "c2", "c4", "c3"}));
  // The ids ascend as c5, c1, c2, c4, c3: offset 1 skips c5, and offset 3 with no limit leaves the
  // last two.
  EXPECT_EQ(fetchLabels(FetchRequest("Chat").sortedBy("chatID").limit(2).offset(1)),
            (std::vector<std::string>{"c1", "c2"}));
  EXPECT_EQ(fetchLabels(FetchRequest("Chat").sortedBy("chatID").offset(3)),
            (std::vector<std::string>{"c4", "c3"}));

  EXPECT_EQ(*main().count(FetchRequest("Chat").where(key("chatType") == 1)), 3u);
  // Limit and offset apply before counting: 2 of the 5 chats here, then 5 - 4 = 1.
  EXPECT_EQ(*main().count(FetchRequest("Chat").limit(2)), 2u);
  EXPECT_EQ(*main().count(FetchRequest("Chat").offset(4)), 1u);

  auto ids =
      main().fetchObjectIDs(FetchRequest("Chat").where(key("chatType") == 1).sortedBy("chatID", false));
  ASSERT_TRUE(ids.ok());
  ASSERT_EQ(ids->size(), 3u);
  EXPECT_EQ(labels_[(*ids)[0].primaryKey()], "c2");
}

// Requests of one shape share their compiled SQL: each still gets its own
// limit and offset, and a change of direction, key, mode or limitedness is
// another shape.
TEST_F(FetchRequestTest, RequestsOfOneShapeKeepTheirOwnLimitsAndOrder) {
  using Labels = std::vector<std::string>;
  // The second round repeats every request after the others have run, so a limit, an order or an
  // error left over from another shape would show. Limit and offset are bound as parameters, so
  // limit(2).offset(1) and limit(1).offset(3) have the same SQL text.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(fetchLabels(FetchRequest("Chat").sortedBy("chatID").limit(2).offset(1)), (Labels{"c1", "c2"}));
    EXPECT_EQ(fetchLabels(FetchRequest("Chat").sortedBy("chatID").limit(1).offset(3)), (Labels{"c4"}));
    EXPECT_EQ(fetchLabels(FetchRequest("Chat").sortedBy("chatID").offset(3)), (Labels{"c4", "c3"}));
    EXPECT_EQ(fetchLabels(FetchRequest("Chat").sortedBy("chatID")), (Labels{"c5", "c1", "c2", "c4", "c3"}));
    EXPECT_EQ(fetchLabels(FetchRequest("Chat").sortedBy("chatID", false).limit(2)), (Labels{"c3", "c4"}));
    EXPECT_EQ(fetchLabels(FetchRequest("Chat").sortedBy("latestMessageTime", false).limit(2)),
              (Labels{"c4", "c3"}));
    EXPECT_EQ(*main().count(FetchRequest("Chat").sortedBy("chatID").limit(2).offset(4)), 1u);
    EXPECT_EQ(*main().count(FetchRequest("Chat").sortedBy("chatID")), 5u);
    auto ids = main().fetchObjectIDs(FetchRequest("Chat").sortedBy("chatID").limit(1).offset(1));
    ASSERT_TRUE(ids.ok());
    ASSERT_EQ(ids->size(), 1u);
    EXPECT_EQ(labels_[(*ids)[0].primaryKey()], "c1");
    EXPECT_FALSE(main().fetch(FetchRequest("Chat").sortedBy("noSuchKey").limit(1)).ok());
  }
  // A held object is the one a refetch returns; a dropped one is fetched anew.
  auto first = main().fetch(FetchRequest("Chat").sortedBy("chatID").limit(1));
  ASSERT_TRUE(first.ok() && first->size() == 1u);
  auto again = main().fetch(FetchRequest("Chat").sortedBy("chatID").limit(1).offset(0));
  ASSERT_TRUE(again.ok() && again->size() == 1u);
  EXPECT_EQ((*first)[0], (*again)[0]);
  // The id is copied out before both results are cleared, since each of them holds the object.
  auto id = (*first)[0]->objectID();
  first->clear();
  again->clear();
  auto fresh = main().fetch(FetchRequest("Chat").sortedBy("chatID").limit(1));
  ASSERT_TRUE(fresh.ok() && fresh->size() == 1u);
  EXPECT_EQ((*fresh)[0]->objectID(), id);
  EXPECT_FALSE((*fresh)[0]->isFault());
  EXPECT_EQ((*fresh)[0]->value("chatID").toUInt64(), UINT64_MAX);
}

// A batch size of 2 splits the five sorted results into places 0 and 1, 2 and 3, and 4 alone.
// Reading place 2 therefore loads place 3 and leaves 0 and 4 as faults.
TEST_F(FetchRequestTest, BatchedFetchLoadsABatchWhenTouched) {
  auto all = main().fetch(FetchRequest("Chat").sortedBy("chatID").batches(2));
  ASSERT_TRUE(all.ok());
  ASSERT_EQ(all->size(), 5u);
  for (const auto& o : *all) EXPECT_TRUE(o->isFault());
  EXPECT_EQ((*all)[2]->int64Value("chatID"), 2);
  EXPECT_FALSE((*all)[2]->isFault());
  EXPECT_FALSE((*all)[3]->isFault());  // same batch
  EXPECT_TRUE((*all)[0]->isFault());
  EXPECT_TRUE((*all)[4]->isFault());
  EXPECT_EQ((*all)[4]->int64Value("chatID"), 123456);
  EXPECT_EQ((*all)[0]->value("chatID").toUInt64(), UINT64_MAX);
}

TEST_F(FetchRequestTest, ValuesAreBoundNeverWrittenIntoTheSql) {
  // Text that would end a string literal and add statements if it were pasted into the SQL. As a
  // parameter it is only a name no chat has.
  const std::string hostile = "x') OR 1=1; DROP TABLE \"Chat\"; --";
  auto request =
      FetchRequest("Chat").where(key("name") == hostile || key("name").contains(hostile, kCaseInsensitive) ||
                                 key("chatID").in({Value(hostile), Value(7)}));
  auto compiled = compileFetch(*testing::sampleModelShared(), request, CompiledFetch::Mode::Objects);
  ASSERT_TRUE(compiled.ok());
  EXPECT_EQ(compiled->sql.find("DROP"), std::string::npos);
  EXPECT_EQ(compiled->sql.find("1=1"), std::string::npos);
  EXPECT_EQ(compiled->sql.find(" 7"), std::string::npos);
  // Present without any sort descriptor, because compileFetch adds the key as the last sort term.
  EXPECT_NE(compiled->sql.find("ORDER BY"), std::string::npos);
  EXPECT_TRUE(fetchLabels(request).empty());
  EXPECT_EQ(*main().count(FetchRequest("Chat")), 5u);
}

// A fetch of objects selects the key, then every slot of the entity in slot
// order (what a row is read back by), for each entity of the model, under the
// alias every fetch uses and under another.
TEST_F(FetchRequestTest, AnObjectFetchSelectsTheKeyThenEverySlotInOrder) {
  const auto model = testing::sampleModelShared();
  for (const char* name : {"Chat", "Message"}) {
    const EntityDescription* entity = model->entityNamed(name);
    ASSERT_NE(entity, nullptr) << name;
    // With a single slot the order of the slots would go untested.
    ASSERT_GT(entity->slotCount(), 1u) << name;
    // Builds the expected list by itself rather than through joinedSelectColumns, whose result it
    // is compared with.
    auto columns = [&](const std::string& alias) {
      std::string out = alias + ".Z_PK";
      for (size_t i = 0; i < entity->slotCount(); ++i)
        out += ", " + alias + ".\"" + entity->slotName(i) + "\"";
      return out;
    };
    // Ending in FROM makes an extra column after the last slot a mismatch too.
    const std::string expected = "SELECT " + columns("t0") + " FROM";
    auto compiled = compileFetch(*model, FetchRequest(name), CompiledFetch::Mode::Objects);
    ASSERT_TRUE(compiled.ok()) << name;
    EXPECT_EQ(compiled->sql.substr(0, expected.size()), expected) << name;
    // An alias other than t0 passes by the text the entity keeps, so this covers the columns
    // joined anew.
    EXPECT_EQ(selectColumns(*entity, "m"), columns("m")) << name;
  }
}

TEST_F(FetchRequestTest, UnknownNamesAreErrorsNotSql) {
  // Five ways to name what the model lacks: an entity, an attribute, a path through an attribute,
  // a sort key with SQL in it, and a to-many link that is really an attribute. The last fails
  // before its inner condition on x is compiled.
  for (const auto& request : {FetchRequest("Nope"), FetchRequest("Chat").where(key("nope") == 1),
                              FetchRequest("Chat").where(key("chatID.x") == 1),
                              FetchRequest("Chat").sortedBy("name; DROP TABLE Chat"),
                              FetchRequest("Chat").where(any("chatID", key("x") == 1))}) {
    auto r = main().fetch(request);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().domain(), kCocoaErrorDomain);
  }
}

}  // namespace
}  // namespace platform::store
