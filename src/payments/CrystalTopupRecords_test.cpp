/*
 * Tests the top-up records' decoding, sums and price texts, the joining of store products with the
 * metadata file, and the payment commit's form and reply. The records are fed JSON literals and
 * compared as whole values; no store or network takes part.
 */
#include "payments/CrystalTopupRecords.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "payments/GiftManager.h"
#include "payments/KRPPaymentRecords.h"
#include "platform/foundation/Bytes.h"

namespace tolvan {
namespace {

// An unknown key ("more") is ignored and an empty list is accepted, but every entry of the bad
// list must fail the whole document.
TEST(CrystalTopupRecordsTest, AMetadataFileDecodesWholeOrNotAtAll) {
  auto list = CrystalTopupMetadataList::fromJSON(nlohmann::json::parse(
      R"({"items": [{"original_amount": 100, "extra_amount": 10, "product_id": "a", "more": 1}]})"));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->items, (std::vector<CrystalTopupMetadata>{{100, 10, "a"}}));
  EXPECT_EQ(CrystalTopupMetadataList::fromJSON(list->toJSON()), list);
  EXPECT_TRUE(CrystalTopupMetadataList::fromJSON(nlohmann::json::parse(R"({"items": []})"))->items.empty());
  // 4294967296 is 2^32, one above the largest amount. The last case has a good item before the 7,
  // which shows that the items already read are dropped as well.
  for (const char* bad : {
           R"({})",
           R"({"items": {}})",
           R"({"items": [{"original_amount": -1, "extra_amount": 0, "product_id": "a"}]})",
           R"({"items": [{"original_amount": 4294967296, "extra_amount": 0, "product_id": "a"}]})",
           R"({"items": [{"original_amount": 1.5, "extra_amount": 0, "product_id": "a"}]})",
           R"({"items": [{"original_amount": "1", "extra_amount": 0, "product_id": "a"}]})",
           R"({"items": [{"extra_amount": 0, "product_id": "a"}]})",
           R"({"items": [{"original_amount": 1, "extra_amount": 0}]})",
           R"({"items": [{"original_amount": 1, "extra_amount": 0, "product_id": "a"}, 7]})",
       })
    EXPECT_FALSE(CrystalTopupMetadataList::fromJSON(nlohmann::json::parse(bad))) << bad;
}

TEST(CrystalTopupRecordsTest, OptionsKeepTheirCodedFormAndPriceAndSumSafely) {
  CrystalTopupOption option{"tarpo.crystals.2", 100, 10, "en_US", "0.99"};
  EXPECT_EQ(option.totalAmount(), 110u);
  EXPECT_EQ(CrystalTopupOption({"x", 4294967295u, 2, "en_US", "1"}).totalAmount(), 4294967295u);
  EXPECT_EQ(CrystalTopupOptionList::fromJSON(CrystalTopupOptionList{{option}}.toJSON())->options.front(),
            option);
  // Each refusal starts from a valid coded option with a single change, so only that change can be
  // the cause.
  auto coded = option.toJSON();
  coded.erase("priceLocale");
  EXPECT_FALSE(CrystalTopupOption::fromJSON(coded));
  coded = option.toJSON();
  coded["price"] = "1e3";
  EXPECT_FALSE(CrystalTopupOption::fromJSON(coded));

  struct Case {
    const char* locale;
    const char* price;
    std::string expected;
  };
  // The yen literal is split because a hex escape takes every hex digit after it: joined, "120"
  // would be read as part of \xA5. The dollar cases show the fraction filled to two digits and the
  // thousands grouped; an empty or negative price gives "".
  for (const auto& c : std::vector<Case>{{"en_US", "0.99", "$0.99"},
                                         {"en_US", "1234.5", "$1,234.50"},
                                         {"ja_JP", "120",
                                          "\xEF\xBF\xA5"
                                          "120"},
                                         {"en_US", "", ""},
                                         {"en_US", "-1", ""}}) {
    // Built directly rather than decoded, so the unusual price texts reach localizedPrice without
    // fromJSON's check.
    CrystalTopupOption o{"p", 1, 0, c.locale, c.price};
    EXPECT_EQ(o.localizedPrice(), c.expected) << c.locale << " " << c.price;
  }
  // Another locale writes the same price its own way.
  EXPECT_NE(CrystalTopupOption({"p", 1, 0, "de_DE", "0.99"}).localizedPrice().find("0,99"),
            std::string::npos);
}

// The store returns a, c, b while the file lists b, a, a, C, gone. The result is a, b: the order
// is the store's, the amounts are the file's, and an entry present on one side only is left out.
TEST(CrystalTopupRecordsTest, OffersFollowTheStoresOrderAndMatchIdentifiersExactly) {
  using platform::storekit::Product;
  const CrystalTopupMetadataList files{
      {{60, 0, "b"}, {300, 30, "a"}, {1, 1, "a"}, {5, 5, "C"}, {9, 9, "gone"}}};
  const std::vector<Product> products{
      {"a", "", "4.99", "en_US"}, {"c", "", "1.99", "en_US"}, {"b", "", "0.99", "en_US"}};
  auto list = GiftManager::makeTopupOptions(products, files);
  ASSERT_EQ(list.options.size(), 2u);  // "c" matches no "C"; "gone" has no product
  EXPECT_EQ(list.options[0],
            (CrystalTopupOption{"a", 300, 30, "en_US", "4.99"}));  // the first "a" of the file
  EXPECT_EQ(list.options[1], (CrystalTopupOption{"b", 60, 0, "en_US", "0.99"}));
  EXPECT_TRUE(GiftManager::makeTopupOptions({}, files).options.empty());
}

// The form must hold exactly nine keys and survive a round trip through fromJSON. The reply needs
// a text "txn_id" and a whole-number "app_point_amount"; further keys do no harm.
TEST(KRPPaymentRecordsTest, TheCommitFormHasItsNineKeysAndTheReplyNeedsBothOfItsOwn) {
  KRPPaymentVerifyParams params(10042, "open", "token", "cmVj+/8=", "1000000001", 0, 0);
  const auto form = params.toJSON();
  EXPECT_EQ(form.size(), 9u);
  EXPECT_EQ(form["client_type"], 1);
  EXPECT_EQ(form["platform"], 1);
  EXPECT_EQ(form["app_server_id"], 0);
  EXPECT_EQ(KRPPaymentVerifyParams::fromJSON(form)->transactionID, "1000000001");

  struct Case {
    const char* body;
    bool ok;
  };
  // An error body, an array and an empty body all count as no reply, so a refusal by the server
  // cannot pass for a balance.
  for (const auto& c : std::vector<Case>{{R"({"txn_id": "t", "app_point_amount": 830, "extra": [1]})", true},
                                         {R"({"txn_id": "t", "app_point_amount": "830"})", false},
                                         {R"({"app_point_amount": 830})", false},
                                         {R"({"txn_id": "t", "app_point_amount": 8.5})", false},
                                         {R"({"error": "error_verify"})", false},
                                         {R"([])", false},
                                         {"", false}}) {
    auto reply = KRPPaymentVerifyResponse::fromBody(platform::toBytes(c.body));
    EXPECT_EQ(static_cast<bool>(reply), c.ok) << c.body;
    if (reply) {
      EXPECT_EQ(reply->balance, 830);
    }
  }
}

}  // namespace
}  // namespace tolvan
