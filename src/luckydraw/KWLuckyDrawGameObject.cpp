/*
 * Holds one game with its categories, filled from a server item or an archive, and finds a
 * category's place on the wheel. The order of `categories` carries meaning, because the index
 * returned for an id is a position in that vector. Building and archiving both keep that order.
 */
#include "luckydraw/KWLuckyDrawGameObject.h"

#include "luckydraw/KWWebLuckyDrawResponseItems.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace tolvan {

KWLuckyDrawGameObject::KWLuckyDrawGameObject(const KWWebLuckyDrawGameConfigResponseItem* item) {
  // A null item leaves the member defaults, with no categories.
  if (!item) return;
  code = item->code;
  gameID = item->gameID;
  name = item->name;
  note = item->note;
  versionStr = item->versionStr;
  isMobileGame = item->isMobileGame;
  // The server's `spinFilter` becomes `hideInIndex`, the flag by which the configuration's
  // `availableGames` leaves a game out. `canDraw` has no counterpart in the item and stays false
  // until the configuration object sets it.
  hideInIndex = item->spinFilter;
  hasMultiServer = item->hasMultiServer;
  for (const auto& category : item->prizeCategoryConfig)
    categories.push_back(std::make_shared<KWLuckyDrawCategoryObject>(&category));
}

// Unlike the constructor above, this one restores `canDraw`, so the outcome of the last game check
// survives in the archive.
KWLuckyDrawGameObject::KWLuckyDrawGameObject(platform::KeyedUnarchiver& coder)
    : code(coder.decodeString("code").value_or("")),
      gameID(coder.decodeInt64("gameID")),
      name(coder.decodeString("name").value_or("")),
      note(coder.decodeString("note").value_or("")),
      versionStr(coder.decodeString("versionStr").value_or("")),
      isMobileGame(coder.decodeBool("isMobileGame")),
      hideInIndex(coder.decodeBool("hideInIndex")),
      canDraw(coder.decodeBool("canDraw")),
      hasMultiServer(coder.decodeBool("hasMultiServer")),
      categories(coder.decodeArrayOfObjectsOfClass<KWLuckyDrawCategoryObject>(
          "categories", KWLuckyDrawCategoryObject::kClassName)) {}

void KWLuckyDrawGameObject::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeString(code, "code");
  coder.encodeInt64(gameID, "gameID");
  coder.encodeString(name, "name");
  coder.encodeString(note, "note");
  coder.encodeString(versionStr, "versionStr");
  coder.encodeBool(isMobileGame, "isMobileGame");
  coder.encodeBool(hideInIndex, "hideInIndex");
  coder.encodeBool(canDraw, "canDraw");
  coder.encodeBool(hasMultiServer, "hasMultiServer");
  platform::ArchiveValue::Array items;
  // Each category goes in as an object of its own, written by its own `encodeWithCoder`.
  for (const auto& category : categories) items.emplace_back(category);
  coder.encodeValue(platform::ArchiveValue(std::move(items)), "categories");
}

uint64_t KWLuckyDrawGameObject::indexOfCategoryWithID(int64_t catID) const {
  // A null entry never matches but still takes up a position. With ids 7, 3, 3 a search for 3
  // gives 1, the first of the two, and a search for 9 gives `kNotFound`.
  for (size_t i = 0; i < categories.size(); ++i)
    if (categories[i] && categories[i]->catID == catID) return i;
  // `kNotFound` is a huge positive number, not a negative one, so compare with it before using the
  // result as an index.
  return kNotFound;
}

void KWLuckyDrawGameObject::registerClass() {
  // Registers the nested class too, so callers need not know about it.
  KWLuckyDrawCategoryObject::registerClass();
  static const bool registered = platform::registerArchivable<KWLuckyDrawGameObject>(kClassName);
  (void)registered;
}

}  // namespace tolvan
