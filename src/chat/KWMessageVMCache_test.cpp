#include "chat/KWMessageVMCache.h"

#include <gtest/gtest.h>

#include "chat/KWMessageElementArchive.h"
#include "chat/KWMessageVM.h"
#include "store/MoxMessage.h"
#include "store/MoxStoreTestSupport.h"

namespace tolvan {
namespace {

class KWMessageVMCacheTest : public testing::MoxStoreTest {
 protected:
  // Stores a message of chat (5, 1) and reads it back on the main context.
  MoxMessage message(uint64_t messageID, uint64_t seqID, std::vector<KWMessageElement> elements = {},
                     int16_t status = 0, std::optional<std::string> rawArchive = std::nullopt) {
    write([&](platform::store::ObjectContext& ctx) {
      MoxMessage m = MoxMessage::fetchMessageWithMessageID(id(messageID, seqID), ctx);
      if (!m) m = MoxMessage(ctx.insertNewObject(MoxMessage::kEntityName));
      m.setChatIDValue(5);
      m.setChatTypeValue(1);
      m.setMessageIDValue(static_cast<int64_t>(messageID));
      m.setSeqIDValue(static_cast<int64_t>(seqID));
      m.setMessageTypeValue(1);
      m.setStatusValue(status);
      if (!elements.empty()) m.setMessageValue(kwArchiveElements(elements));
      if (rawArchive) m.setMessageValue(std::vector<uint8_t>(rawArchive->begin(), rawArchive->end()));
    });
    return MoxMessage::fetchMessageWithMessageID(id(messageID, seqID), main());
  }
  static KWMessageObjectID id(uint64_t messageID, uint64_t seqID) { return {{5, 1}, messageID, seqID}; }
};

TEST_F(KWMessageVMCacheTest, HandsOutOneObjectPerMessageAndUpdatesInPlace) {
  KWMessageVMCache cache(kUser);
  auto m = message(7, 0, {KWMessageElement::richText({KWRichTextRun::plain("hi")})});
  auto vm = cache.messageVMWithMoxMessage(m);
  ASSERT_TRUE(vm);
  EXPECT_EQ(vm, cache.messageVMWithMoxMessage(m));
  EXPECT_EQ(vm->elements().at(0).runs.at(0).text, "hi");
  EXPECT_EQ(vm->messageType(), 1u);

  m = message(7, 0, {}, 2);
  cache.processMessageChanges({m, message(8, 0)});  // the uncached one is skipped
  EXPECT_EQ(vm->status(), 2);
  EXPECT_EQ(cache.size(), 1u);

  cache.processDeletedMessage({vm->messageID()});
  auto rebuilt = cache.messageVMWithMoxMessage(m);
  EXPECT_NE(rebuilt, vm);
  EXPECT_TRUE(rebuilt->isEqual(*vm));
  EXPECT_FALSE(cache.messageVMWithMoxMessage(MoxMessage()));
}

TEST_F(KWMessageVMCacheTest, BoundedAndBoundToOneUser) {
  KWMessageVMCache cache(kUser, 2);
  auto first = cache.messageVMWithMoxMessage(message(1, 0));
  cache.messageVMWithMoxMessage(message(2, 0));
  cache.messageVMWithMoxMessage(message(3, 0));
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_FALSE(cache.find(first->messageID()));  // the oldest went

  cache.bindToUser(kUser);
  EXPECT_EQ(cache.size(), 2u);
  cache.bindToUser(kUser + 1);
  EXPECT_EQ(cache.size(), 0u);
}

TEST_F(KWMessageVMCacheTest, DamagedArchiveReadsAsUnknown) {
  uint64_t n = 1;
  for (std::string bad : {"", "not json", "[{\"type\":4}]", "[{\"type\":1,\"runs\":[{\"text\":5}]}]", "[42]"}) {
    KWMessageVM vm(message(n++, 0, {}, 0, bad));
    ASSERT_EQ(vm.elements().size(), 1u) << bad;
    EXPECT_EQ(vm.elements()[0].type, KWMessageElement::Unknown) << bad;
  }
}

TEST(KWMessageElementArchive, KeepsEveryKind) {
  KWRichTextRun emo;
  emo.type = KWRichTextRun::Emoticon;
  emo.path = "p";
  emo.imageInfo = KWImageInfo{"m", "f", 0, "gif", 3, 4, "u"};
  KWMessageElement image;
  image.type = KWMessageElement::Image;
  image.imageKind = KWMessageElement::FileService;
  image.imageInfo = KWImageInfo{"m", "f", 2, "", 0, 0, ""};
  image.imageURL = "https://i";
  const std::vector<KWMessageElement> all = {
      KWMessageElement::richText({KWRichTextRun::plain("a"), emo}),
      image,
      KWMessageElement::ofEvent({769, 1, 2, {3, 4}, std::string("n")}),
      KWMessageElement::ofRequest({257, 1, 2, 77, 3}),
      KWMessageElement::ofNotification({"t", "c"}),
      KWMessageElement::ofApp({2, std::string("T"), "x", "y", {"u"}}, "cache"),
      KWMessageElement::ofSticker({1, "n", "p", "f"}),
      KWMessageElement::unknownElement(),
  };
  EXPECT_EQ(kwUnarchiveElements(kwArchiveElements(all)), all);
  // Archives stored in the older JSON form still read.
  EXPECT_EQ(kwUnarchiveElements(kwArchiveElementsAsJSON(all)), all);

  // Every cut of a binary archive, and one with bytes after its end, reads
  // as the unknown element instead of a part of the list.
  const auto bytes = kwArchiveElements(all);
  const std::vector<KWMessageElement> unknown = {KWMessageElement::unknownElement()};
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    EXPECT_EQ(kwUnarchiveElements({bytes.begin(), bytes.begin() + std::ptrdiff_t(cut)}), unknown) << cut;
  }
  auto longer = bytes;
  longer.push_back(0);
  EXPECT_EQ(kwUnarchiveElements(longer), unknown);
  // A first-version archive (requests without id and answer) still reads.
  const std::vector<KWMessageElement> request = {KWMessageElement::ofRequest({257, 1, 2})};
  auto version1 = kwArchiveElements(request);
  version1.resize(version1.size() - 2);  // the id and the answer, one byte each
  version1[3] = 0x01;
  EXPECT_EQ(kwUnarchiveElements(version1), request);
  // A length far beyond the data is refused before anything is allocated.
  EXPECT_EQ(kwUnarchiveElements({0x00, 'K', 'E', 0x01, 0xff, 0xff, 0xff, 0xff, 0x0f}), unknown);
}

}  // namespace
}  // namespace tolvan
