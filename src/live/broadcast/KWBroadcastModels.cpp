/*
 * Ties the broadcast API's request and reply structs to their JSON keys, one schema per struct.
 * The stream check's status has a hand-written property instead of a plain one, because its string
 * must become an enum value. The publish URL is put together here from the two strings of a stream
 * reply.
 */
#include "live/broadcast/KWBroadcastModels.h"

#include <nlohmann/json.hpp>

namespace tolvan {

// The quoted strings are the wire keys and need not match the members: desc travels as
// "description". A member can be renamed freely, a key cannot.
KW_JSON_SCHEMA(KWTVChannelRegisterRequest, kwProperty(&KWTVChannelRegisterRequest::name, "name"),
               kwProperty(&KWTVChannelRegisterRequest::profilePic, "profile_pic"),
               kwProperty(&KWTVChannelRegisterRequest::desc, "description"))

KW_JSON_SCHEMA(KWTVChannelRegisterReply, kwProperty(&KWTVChannelRegisterReply::channelID, "channel_id"),
               kwProperty(&KWTVChannelRegisterReply::chatRoomID, "chat_rooom_id"))

KW_JSON_SCHEMA(KWTVHeartbeatReply, kwProperty(&KWTVHeartbeatReply::sessionKey, "session_token"),
               kwDate(&KWTVHeartbeatReply::updateTime, "update_time", KWDateEpoch::Since1970),
               kwProperty(&KWTVHeartbeatReply::viewersCount, "number_viewer"))

KW_JSON_SCHEMA(KWTVStreamInitRequest, kwProperty(&KWTVStreamInitRequest::region, "region"),
               kwProperty(&KWTVStreamInitRequest::categoryID, "category_id"),
               kwProperty(&KWTVStreamInitRequest::resolution, "resolution"),
               kwProperty(&KWTVStreamInitRequest::bitrate, "bitrate"),
               kwProperty(&KWTVStreamInitRequest::machineID, "machine_id"))

KW_JSON_SCHEMA(KWTVStreamInitReply,
               kwProperty(&KWTVStreamInitReply::streamServerAddress, "stream_server_address"),
               kwProperty(&KWTVStreamInitReply::streamKey, "stream_key"),
               kwProperty(&KWTVStreamInitReply::categoryID, "category_id"))

KW_JSON_SCHEMA(KWTVSessionTokenGetReply, kwProperty(&KWTVSessionTokenGetReply::sessionToken, "session_token"))

namespace {

// The status is read one way only: the reply is never written back.
KWJSONProperty statusProperty() {
  KWJSONProperty p;
  p.keyPath = "status";
  p.keys = {"status"};
  p.read = [](const nlohmann::json* value, void* model) -> KWJSONReadError {
    // The model arrives untyped, so this property fits only the schema of KWTVStreamVerifyReply.
    static_cast<KWTVStreamVerifyReply*>(model)->status = KWTVStreamStatusFromJSON(value);
    // No value counts as a read error; one that isn't recognised leaves the status at Unknown.
    return std::nullopt;
  };
  p.write = [](const void*, nlohmann::json&) { return false; };
  return p;
}

}  // namespace

KW_JSON_SCHEMA(KWTVStreamVerifyReply, statusProperty())

KW_JSON_SCHEMA(KWTVStreamStopRequest, kwProperty(&KWTVStreamStopRequest::reason, "reason"),
               kwProperty(&KWTVStreamStopRequest::machineID, "machine_id"),
               kwProperty(&KWTVStreamStopRequest::forceKick, "force_kick"))

KWTVStreamStatus KWTVStreamStatusFromJSON(const nlohmann::json* value) {
  // Must come before get_ref below, which throws when the value is not a string.
  if (!value || !value->is_string()) return KWTVStreamStatusUnknown;
  // The position is the enum value: "STREAM_STATUS_EXPIRED" sits at index 4, which is
  // KWTVStreamStatusExpired. Keep both in the same order.
  static constexpr const char* kNames[] = {"STREAM_STATUS_INIT",         "STREAM_STATUS_STREAMING",
                                           "STREAM_STATUS_BANNED",       "STREAM_STATUS_FINISHED",
                                           "STREAM_STATUS_EXPIRED",      "STREAM_STATUS_UNUPDATED",
                                           "STREAM_STATUS_DISCONNECTED", "STREAM_STATUS_KICKED"};
  const auto& text = value->get_ref<const std::string&>();
  // The match is exact, case included. A further status needs its name, its enumerator and a
  // higher bound here.
  for (int32_t i = 0; i < 8; ++i)
    if (text == kNames[i]) return static_cast<KWTVStreamStatus>(i);
  return KWTVStreamStatusUnknown;
}

std::optional<platform::URL> KWTVStreamInitReply::fullStreamURL() const {
  return platform::URL::parse(streamServerAddress + "/" + streamKey);
}

}  // namespace tolvan
