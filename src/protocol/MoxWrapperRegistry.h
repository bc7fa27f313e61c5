#pragma once
// Every message wrapper by class name: for the packet router's body classes,
// for unarchiving the classes a caller expects, and for the fuzz target.

#include <memory>
#include <string_view>
#include <vector>

#include "protocol/MoxProtobufObject.h"

namespace tolvan {

// A new empty wrapper of that class, or null for a name that is no wrapper.
std::shared_ptr<MoxProtobufObject> makeMoxWrapper(std::string_view className);

// All wrapper class names, sorted.
const std::vector<std::string_view>& moxWrapperClassNames();

// Registers every wrapper class with the keyed unarchiver, so that stored
// wrappers can be read back by class name. Call at start-up, before the first
// unarchive; calling again changes nothing.
void registerMoxWrapperArchiving();

}  // namespace tolvan
