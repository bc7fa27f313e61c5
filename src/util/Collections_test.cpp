/*
 * Exercises the collection helpers, the ordered set, the weak-object wrapper and the range
 * intersection by giving each small literal inputs and comparing whole results. The inputs lean
 * towards the edges: counts beyond the size, empty containers, duplicates, nulls and ranges that
 * only touch. Most tests use plain values and share nothing; the expiry test instead runs on the
 * platform fixture, whose time it moves by hand with advance.
 */
#include "util/Collections.h"

#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/testing/PlatformTest.h"

namespace tolvan {
namespace {

using nlohmann::json;
using platform::TextRange;
using V = std::vector<std::string>;

TEST(Collections, ArrayOperations) {
  V abc{"a", "b", "c"};
  // Returning nullopt drops the element instead of leaving a gap, so three inputs give two
  // outputs.
  EXPECT_EQ(rz_map(abc,
                   [](const std::string& s) -> std::optional<std::string> {
                     if (s == "b") return std::nullopt;
                     return s + "'";
                   }),
            (V{"a'", "c'"}));
  EXPECT_EQ(rz_take(abc, 0), V{});
  // A count beyond the size gives the whole list, from either end.
  EXPECT_EQ(rz_take(abc, 9), abc);
  EXPECT_EQ(rz_takeFromBehind(abc, 2), (V{"b", "c"}));
  EXPECT_EQ(rz_takeFromBehind(abc, 9), abc);
  EXPECT_EQ(rz_findIndex(abc, [](auto& s) { return s == "a"; }), 0u);
  EXPECT_EQ(rz_findIndex(abc, [](auto& s) { return s == "z"; }), std::nullopt);
  EXPECT_EQ(rz_reverse(abc), (V{"c", "b", "a"}));
  EXPECT_EQ(rz_remove(abc, std::string("b")), (V{"a", "c"}));
  EXPECT_EQ(rz_replace(abc, std::string("b"), std::string("x")), (V{"a", "x", "c"}));
  EXPECT_EQ(rz_reduce(
                abc, [](std::string acc, const std::string& s) { return acc + s; }, std::string(">")),
            ">abc");
  // The result also loses its own duplicates: the second "a" goes although only "c" is subtracted.
  EXPECT_EQ(rz_difference(V{"a", "b", "a", "c"}, V{"c"}), (V{"a", "b"}));
  EXPECT_EQ(rz_appendUniqFromArray(V{"a", "b"}, V{"b", "c"}), (V{"a", "b", "c"}));

  // Ties keep the earliest element.
  std::vector<std::pair<int, int>> tagged{{3, 0}, {5, 1}, {5, 2}};
  auto byFirst = [](auto& x, auto& y) { return x.first < y.first; };
  EXPECT_EQ(rz_max(tagged, byFirst)->second, 1);
  EXPECT_EQ(rz_min(tagged, byFirst)->second, 0);
  EXPECT_EQ(rz_max(std::vector<int>{}), std::nullopt);

  std::vector<int> n(25);
  for (int i = 0; i < 25; ++i) n[i] = i;
  // The predicate turns true at index 20, so 0 to 19 land in first and 20 to 24 in second.
  auto split = rz_partitionWithPred(n, [](int, size_t i) { return i >= 20; });
  EXPECT_EQ(split.first.size(), 20u);
  EXPECT_EQ(split.second, (std::vector<int>{20, 21, 22, 23, 24}));
  auto never = rz_partitionWithPred(abc, [](auto&, size_t) { return false; });
  EXPECT_EQ(never.first, abc);
  EXPECT_TRUE(never.second.empty());

  auto groups = rz_groupManyBy(V{"ab", "ac", "b"}, [](const std::string& s) { return s[0]; });
  EXPECT_EQ(groups['a'], (V{"ab", "ac"}));
  // With one value per key, the later element replaces the earlier, where rz_groupManyBy keeps
  // both.
  EXPECT_EQ(rz_groupBy(V{"ab", "ac"}, [](const std::string& s) { return s[0]; })['a'], "ac");
}

TEST(Collections, RemoveTillLengthPrefersPassingElements) {
  auto mine = [](const std::string& s) { return s[0] == 'm'; };
  struct Case {
    V in;
    size_t length;
    V expected;
  };
  // Elements failing the predicate go first, starting from the front. In the first case two must
  // go, so o1 and o2 leave and o3 stays; in the second, dropping o1 is not enough, so m1 follows.
  const Case cases[] = {
      {{"o1", "m1", "o2", "o3", "m2"}, 3, {"m1", "o3", "m2"}},
      {{"m1", "m2", "m3", "o1"}, 2, {"m2", "m3"}},
      {{"o1", "o2"}, 5, {"o1", "o2"}},
      {{"o1", "o2", "o3"}, 0, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(rz_removeTillLength(c.in, c.length, mine), c.expected);
}

TEST(Collections, PruningMergingAndLookups) {
  json in = {{"gone", nullptr}, {"kept", {1, nullptr, {{"x", nullptr}}}}};
  // Nulls go from objects and arrays at every depth, but an object emptied by this stays as {} in
  // its array.
  EXPECT_EQ(kw_recursivelyPruneNulls(in), (json{{"kept", {1, json::object()}}}));
  EXPECT_EQ(kw_merge({{"a", 1}, {"b", 2}}, {{"b", 3}}), (json{{"a", 1}, {"b", 3}}));
  // An empty list of keys counts as contained.
  EXPECT_TRUE(kw_containsKeys({{"a", 1}}, {}));
  EXPECT_FALSE(kw_containsKeys({{"a", 1}}, {"a", "b"}));
  EXPECT_EQ(kw_keyForValue({{"a", 1}, {"b", 2}}, 2), "b");
  EXPECT_EQ(kw_map({{"a", 1}, {"b", 2}},
                   [](const std::string& k, const json& v) -> std::optional<json> {
                     if (k == "a") return std::nullopt;
                     return v.get<int>() * 10;
                   }),
            (json{{"b", 20}}));
  EXPECT_EQ(rz_flatten(json{1, {2, 3}, "x"}), (json{1, 2, 3, "x"}));
  // The entry without an "id" is skipped, and of the two with id "a" the later one wins.
  EXPECT_EQ(dictionaryForKey(json{{{"id", "a"}, {"v", 1}}, {{"v", 2}}, {{"id", "a"}, {"v", 3}}}, "id"),
            (json{{"a", {{"id", "a"}, {"v", 3}}}}));
}

TEST(Collections, SetFirstObjectAndAddObjectOrNil) {
  EXPECT_EQ(firstObject(std::set<int>{}), std::nullopt);
  // A std::set iterates in sorted order, so the first object is 3, not the 7 listed first.
  EXPECT_EQ(firstObject(std::set<int>{7, 3}), 3);
  std::vector<std::shared_ptr<int>> objects;
  addObjectOrNil(objects, std::shared_ptr<int>());
  addObjectOrNil(objects, std::make_shared<int>(1));
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(*objects[0], 1);
  std::vector<int> numbers;
  addObjectOrNil(numbers, std::optional<int>());
  addObjectOrNil(numbers, std::optional<int>(2));
  EXPECT_EQ(numbers, std::vector<int>{2});
}

TEST(Collections, IntersectRanges) {
  // A range is a start and a length: {5, 10} covers 5 to 14 and {8, 3} covers 8 to 10, so the
  // second lies wholly inside.
  EXPECT_EQ(intersectRanges({5, 10}, {8, 3}), (TextRange{8, 3}));
  EXPECT_EQ(intersectRanges({8, 3}, {5, 10}), (TextRange{8, 3}));
  EXPECT_TRUE(intersectRanges({0, 2}, {5, 1}).isNotFound());
  EXPECT_EQ(intersectRanges({2, 3}, {2, 0}), (TextRange{2, 0}));  // a cursor at the start meets
  EXPECT_TRUE(intersectRanges({2, 3}, {5, 0}).isNotFound());      // ... at the end it does not
}

TEST(Collections, MutableOrderedSetKeepsItsIndexInStep) {
  MutableOrderedSet<std::string> set;
  // Each object's stored index must match its position. The ASSERT leaves only this lambda when
  // the sizes differ.
  auto checkInvariant = [&] {
    ASSERT_EQ(set.indexOfKey().size(), set.objects().size());
    for (size_t i = 0; i < set.objects().size(); ++i) EXPECT_EQ(set.indexOfKey().at(set.objects()[i]), i);
  };
  set.append("x");
  set.append("y");
  set.append("x");
  EXPECT_EQ(set.objects(), (V{"x", "y"}));
  // Removing the front moves "y" from 1 to 0, so its stored index has to be rewritten too.
  set.remove("x");
  EXPECT_EQ(set.objects(), V{"y"});
  EXPECT_EQ(set.indexOf("y"), 0);
  EXPECT_EQ(set.indexOf("x"), -1);
  // An index past the end appends, and inserting a present key does not move it: "y" stays at 1.
  set.insert("a", 0);
  set.insert("z", 99);
  set.insert("y", 0);
  EXPECT_EQ(set.objects(), (V{"a", "y", "z"}));
  checkInvariant();
  set.replace(1, "z");  // already present: nothing
  set.replace(1, "b");
  set.replace(7, "c");  // past the end: nothing
  EXPECT_EQ(set.objects(), (V{"a", "b", "z"}));
  EXPECT_EQ(set.indexOf("y"), -1);
  EXPECT_EQ(*set.at(2), "z");
  EXPECT_EQ(set.at(3), nullptr);
  checkInvariant();
}

TEST(Collections, WeakObjectsCompareByTheirObject) {
  auto obj = std::make_shared<int>(1);
  RZWeakObject<int> a(obj), b(obj);
  EXPECT_TRUE(a == b);
  EXPECT_EQ(a.hash(), b.hash());
  std::unordered_set<RZWeakObject<int>, RZWeakObjectHash<int>> set{a};
  // A third wrapper around the same object finds the entry, so equality and hash depend on the
  // object, not the wrapper.
  EXPECT_EQ(set.count(RZWeakObject<int>(obj)), 1u);
  obj.reset();
  EXPECT_TRUE(a.isNil());
  // Once expired, two wrappers are no longer equal, yet each still equals itself. The hash also
  // drops to 0, so the entry in the set is looked up only before the reset.
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a == a);
  EXPECT_EQ(a.hash(), 0u);
}

class ExpiringSetTest : public platform::testing::PlatformTest {};

TEST_F(ExpiringSetTest, EachAddRemovesItselfAfterItsDelay) {
  auto set = std::make_shared<std::set<int>>();
  addObjectExpireAfter(set, 1, std::chrono::seconds(5));
  addObjectExpireAfter(set, 2, std::chrono::seconds(10));
  advance(std::chrono::seconds(5));
  EXPECT_EQ(*set, std::set<int>{2});
  // The second delay also runs from the time of adding, so 5 more seconds complete its 10.
  advance(std::chrono::seconds(5));
  EXPECT_TRUE(set->empty());
}

}  // namespace
}  // namespace tolvan
