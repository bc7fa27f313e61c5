#pragma once
// The errors of the TCP client: a reply's non-zero result (the header domain,
// with the reply header and body kept beside the error) and the disconnected
// error of a wait on a client that is not connected.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"

namespace tolvan {

class MoxDataClientPacketHeader;
class MoxProtobufObject;

inline constexpr const char* kTCPHeaderErrorDomain = "com.tolvan.quorvalen.tcp.header";
inline constexpr const char* kTCPDisconnectedErrorDomain = "com.tolvan.quorvalen.tcp.error.disconnected";

// Null when the header is successful. The user info holds "header" and "body"
// as descriptions (secrets redacted); the objects themselves travel in the
// error's user info as bytes and are read back (as equal copies) with
// tcp_header()/tcp_body().
std::optional<platform::Error> tcp_errorWithHeader(const std::shared_ptr<MoxDataClientPacketHeader>& header,
                                                   const std::shared_ptr<MoxProtobufObject>& body);
std::shared_ptr<MoxDataClientPacketHeader> tcp_header(const platform::Error& error);
std::shared_ptr<MoxProtobufObject> tcp_body(const platform::Error& error);
bool isTCPHeaderError(const platform::Error& error);
bool isTCPErrorOfErrorCode(const platform::Error& error, std::uint32_t code);
platform::Error tcpDisconnectedError();
bool isTCPDisconnectedError(const platform::Error& error);

// The phrase key of a login failure, chosen by the error's code alone.
std::string loginErrorMessageKey(const platform::Error& error);

}  // namespace tolvan
