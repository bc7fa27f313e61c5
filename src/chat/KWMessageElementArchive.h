#pragma once
// The stored form of a message's element list: a compact binary record that
// keeps every element kind with all its fields. Older archives are JSON
// arrays and still read. Reading never fails: a damaged or empty archive
// reads as the one unknown element.

#include <cstdint>
#include <vector>

#include "protocol/body/KWMessageElement.h"

namespace tolvan {

std::vector<uint8_t> kwArchiveElements(const std::vector<KWMessageElement>& elements);
// The older JSON form, kept for tests of stored data.
std::vector<uint8_t> kwArchiveElementsAsJSON(const std::vector<KWMessageElement>& elements);
std::vector<KWMessageElement> kwUnarchiveElements(const std::vector<uint8_t>& bytes);

}  // namespace tolvan
