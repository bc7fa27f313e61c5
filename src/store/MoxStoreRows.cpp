/*
 * Writes optional protocol values into rows by attribute name, where a missing value replaces the
 * old one with an empty Value.
 */
#include "store/MoxStoreRows.h"

namespace tolvan {

using platform::store::Value;

void MoxStoreUserRow::set(const char* name, std::optional<std::string> value) {
  // The text is moved out of the optional, so value is not to be read after this.
  user_.object()->setValue(name, value ? Value(std::move(*value)) : Value());
}

void MoxStoreUserRow::setAvatarID(std::optional<std::vector<std::uint8_t>> value) {
  user_.object()->setValue("avatarID", value ? Value(std::move(*value)) : Value());
}

void MoxStoreDiscussionRow::setName(std::optional<std::string> value) {
  discussion_.object()->setValue("name", value ? Value(std::move(*value)) : Value());
}

}  // namespace tolvan
