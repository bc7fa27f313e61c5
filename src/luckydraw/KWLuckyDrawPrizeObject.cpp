/*
 * Fills a prize either from a decoded response item or from an archive, and writes it back under
 * the same four keys.
 */
#include "luckydraw/KWLuckyDrawPrizeObject.h"

#include "luckydraw/KWWebLuckyDrawResponseItems.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace tolvan {

// A null item leaves the members at their defaults, so the prize has empty texts and is not
// flagged as empty.
KWLuckyDrawPrizeObject::KWLuckyDrawPrizeObject(const KWWebLuckyDrawPrizeResponseItem* item) {
  if (!item) return;
  name = item->name;
  desc = item->desc;
  iconURL = item->iconURL;
  isNullPrize = item->isNULL;
}

// A text missing from the archive becomes an empty string instead of failing the read. The keys
// must match those in encodeWithCoder.
KWLuckyDrawPrizeObject::KWLuckyDrawPrizeObject(platform::KeyedUnarchiver& coder)
    : name(coder.decodeString("name").value_or("")),
      desc(coder.decodeString("desc").value_or("")),
      iconURL(coder.decodeString("iconURL").value_or("")),
      isNullPrize(coder.decodeBool("isNullPrize")) {}

void KWLuckyDrawPrizeObject::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeString(name, "name");
  coder.encodeString(desc, "desc");
  coder.encodeString(iconURL, "iconURL");
  coder.encodeBool(isNullPrize, "isNullPrize");
}

void KWLuckyDrawPrizeObject::registerClass() {
  // The function-local static makes repeated calls register the class only once.
  static const bool registered = platform::registerArchivable<KWLuckyDrawPrizeObject>(kClassName);
  (void)registered;
}

}  // namespace tolvan
