#pragma once
// The keyed archive document, shared by KeyedArchiver and KeyedUnarchiver.
//
//   {"$archiver": "TolvanKeyedArchive", "$version": 1, "$top": <node>}
//
// A node is a JSON string (a UTF-8 string), true/false, null, or an array
// whose first element names its type:
//   ["i", int64]  ["u", uint64]  ["d", number | "nan" | "inf" | "-inf"]
//   ["S", base64 of a string that is not UTF-8]  ["x", base64 bytes]
//   ["t", nanoseconds since 1970]  ["a", [node...]]  ["m", {key: node}]
//   ["j", any JSON]  ["o", "ClassName", {propertyKey: node}]

namespace platform::archive {

inline constexpr const char* kArchiverKey = "$archiver";
inline constexpr const char* kArchiverName = "TolvanKeyedArchive";
inline constexpr const char* kVersionKey = "$version";
inline constexpr const char* kTopKey = "$top";

inline constexpr const char* kInt = "i";
inline constexpr const char* kUInt = "u";
inline constexpr const char* kDouble = "d";
inline constexpr const char* kRawString = "S";
inline constexpr const char* kBytes = "x";
inline constexpr const char* kDate = "t";
inline constexpr const char* kArray = "a";
inline constexpr const char* kDictionary = "m";
inline constexpr const char* kJSON = "j";
inline constexpr const char* kObject = "o";

}  // namespace platform::archive
