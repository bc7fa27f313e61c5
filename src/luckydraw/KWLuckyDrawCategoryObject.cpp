/*
 * Carries one wheel category between three forms: the server's configuration item, the live object
 * and the archive, where reader and writer must agree on the key strings.
 */
#include "luckydraw/KWLuckyDrawCategoryObject.h"

#include "luckydraw/KWWebLuckyDrawResponseItems.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace tolvan {

KWLuckyDrawCategoryObject::KWLuckyDrawCategoryObject(
    const KWWebLuckyDrawGameCategoryConfigResponseItem* item) {
  // A null item leaves the member defaults: `catID` 0 and empty strings.
  if (!item) return;
  catID = item->catID;
  name = item->name;
  intro = item->intro;
  iconURL = item->iconURL;
  bgColor = item->bgColorHex;
}

// A string absent from the archive reads as empty, so a partly filled record still yields an
// object.
KWLuckyDrawCategoryObject::KWLuckyDrawCategoryObject(platform::KeyedUnarchiver& coder)
    : catID(coder.decodeInt64("catID")),
      name(coder.decodeString("name").value_or("")),
      intro(coder.decodeString("intro").value_or("")),
      iconURL(coder.decodeString("iconURL").value_or("")),
      bgColor(coder.decodeString("bgColor").value_or("")) {}

void KWLuckyDrawCategoryObject::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeInt64(catID, "catID");
  coder.encodeString(name, "name");
  coder.encodeString(intro, "intro");
  coder.encodeString(iconURL, "iconURL");
  coder.encodeString(bgColor, "bgColor");
}

void KWLuckyDrawCategoryObject::registerClass() {
  // The function-local static makes registration run once, however often this is called.
  static const bool registered = platform::registerArchivable<KWLuckyDrawCategoryObject>(kClassName);
  (void)registered;
}

}  // namespace tolvan
