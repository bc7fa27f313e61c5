#pragma once
// The stream-quality report: one sample of a playing live stream (how long
// it took to start, how far it lags, its resolution, network and stream
// domain) as the JSON body of "/speedapi/v1/events", and the reply.

#include <cstdint>
#include <string>
#include <vector>

#include "webapi/KWJSONModel.h"

namespace tolvan {

// The report's outcome code: written as its number.
enum TVQoSReturnCode : int64_t {
  TVQoSReturnCodeSuccess = 200,
  TVQoSReturnCodeLoadTooSlow = 500,
};

struct TVQoSReportData {
  std::string timestamp;  // the sample's start time, in decimal
  std::string command = "rtmp";
  std::string domain;
  int64_t resolution = 0;
  int64_t lag = 0;
  int64_t startDelay = 0;
  int64_t ret = TVQoSReturnCodeSuccess;
  KW_JSON_MODEL(TVQoSReportData)
};

struct TVQoSReportParams {
  std::string channelID;  // decimal
  std::string userID;     // decimal
  std::string terminalType = "ios";
  std::string network;
  std::string version = "2";
  std::vector<TVQoSReportData> data;
  KW_JSON_MODEL(TVQoSReportParams)
};

struct TVQoSReply {
  std::string result;
  KW_JSON_MODEL(TVQoSReply)
};

}  // namespace tolvan
