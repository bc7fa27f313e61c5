/*
 * Holds one prize as plain values that can be filled from the server's item or an archive and
 * stored again.
 */
#pragma once
// What a draw won. Archived under "KWLuckyDrawPrizeObject".

#include <string>

#include "platform/foundation/Archivable.h"

namespace tolvan {

// Declared only, since this header uses just a pointer to it; the constructor's source includes
// the full type.
struct KWWebLuckyDrawPrizeResponseItem;

class KWLuckyDrawPrizeObject : public platform::Archivable {
 public:
  // Registration and archiveClassName both use this constant, so the name written and the name
  // looked up stay the same.
  static constexpr const char* kClassName = "KWLuckyDrawPrizeObject";

  KWLuckyDrawPrizeObject() = default;
  // Null: empty fields.
  explicit KWLuckyDrawPrizeObject(const KWWebLuckyDrawPrizeResponseItem* item);
  explicit KWLuckyDrawPrizeObject(platform::KeyedUnarchiver& coder);
  static void registerClass();

  std::string name;
  std::string desc;
  std::string iconURL;
  bool isNullPrize = false;  // the empty prize

  std::string archiveClassName() const override { return kClassName; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
};

}  // namespace tolvan
