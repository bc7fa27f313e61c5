/*
 * Turns one history item from the server, or its archived form, into a draw record and writes it
 * back under the same keys. Each constructor leaves prize non-null.
 */
#include "luckydraw/KWLuckyDrawHistoryObject.h"

#include "luckydraw/KWWebLuckyDrawResponseItems.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace tolvan {

KWLuckyDrawHistoryObject::KWLuckyDrawHistoryObject(const KWWebLuckyDrawHistoryResponseItem* item)
    : KWLuckyDrawHistoryObject() {
  // The delegated default constructor has already run: empty texts, catID 0, an empty prize.
  if (!item) return;
  title = item->title;
  note = item->note;
  catID = item->prizeCatID;
  prize = std::make_shared<KWLuckyDrawPrizeObject>(item->prize ? &*item->prize : nullptr);
}

KWLuckyDrawHistoryObject::KWLuckyDrawHistoryObject(platform::KeyedUnarchiver& coder)
    : title(coder.decodeString("title").value_or("")),
      note(coder.decodeString("note").value_or("")),
      catID(coder.decodeInt64("catID")),
      prize(coder.decodeObjectOfClass<KWLuckyDrawPrizeObject>("prize", KWLuckyDrawPrizeObject::kClassName)) {
  // An archive without a readable prize gets an empty one.
  if (!prize) prize = std::make_shared<KWLuckyDrawPrizeObject>();
}

void KWLuckyDrawHistoryObject::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeString(title, "title");
  coder.encodeString(note, "note");
  coder.encodeInt64(catID, "catID");
  coder.encodeObject(prize.get(), "prize");
}

void KWLuckyDrawHistoryObject::registerClass() {
  // The prize class goes in too, since each archived draw nests one; the static makes the
  // registration run once.
  KWLuckyDrawPrizeObject::registerClass();
  static const bool registered = platform::registerArchivable<KWLuckyDrawHistoryObject>(kClassName);
  (void)registered;
}

}  // namespace tolvan
