#pragma once
// The keyed archive's two coders, declared for the headers of records that
// name them in `encodeWithCoder` and `decodeWithCoder` without calling into
// them (the coders' own headers pull in the archive format and JSON).

namespace platform {
class KeyedArchiver;
class KeyedUnarchiver;
}  // namespace platform
