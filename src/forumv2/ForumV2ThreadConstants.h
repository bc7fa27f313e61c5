#pragma once
// What a thread, a post or a poll may hold. Lengths count user-perceived
// characters (composed character sequences), not bytes. The editor checks
// payloads against these before it sends.

#include <cstddef>
#include <string_view>

namespace tolvan {

inline constexpr size_t threadConstantsTitleMaxLength = 40;
inline constexpr size_t threadConstantsTitleMinLength = 6;
inline constexpr size_t threadConstantsMaxImages = 9;
inline constexpr size_t threadConstantsContentMaxLength = 6000;
inline constexpr size_t threadConstantsContentMinLength = 5;
inline constexpr size_t threadConstantsVoteMinOptions = 2;
inline constexpr size_t threadConstantsVoteMaxOptions = 6;
inline constexpr size_t threadConstantsVoteOptionMaxLength = 30;
inline constexpr size_t threadConstantsMaxLinks = 3;

// Within the limits, counted in user-perceived characters.
bool isThreadTitleLengthValid(std::string_view title);
bool isThreadContentLengthValid(std::string_view content);
bool isVoteOptionLengthValid(std::string_view option);

}  // namespace tolvan
