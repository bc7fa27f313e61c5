/*
 * Ties the report and reply structs to the JSON keys of the wire format; the parameters' schema
 * nests the sample's through its `data` vector.
 */
#include "live/qos/TVQoSModels.h"

namespace tolvan {

// The quoted names are what goes over the wire, so `startDelay` travels as "start_delay": a member
// can be renamed freely, a string cannot.
KW_JSON_SCHEMA(TVQoSReportData, kwProperty(&TVQoSReportData::timestamp, "ts"),
               kwProperty(&TVQoSReportData::command, "cmd"), kwProperty(&TVQoSReportData::domain, "domain"),
               kwProperty(&TVQoSReportData::resolution, "resolution"),
               kwProperty(&TVQoSReportData::lag, "lag"),
               kwProperty(&TVQoSReportData::startDelay, "start_delay"),
               kwProperty(&TVQoSReportData::ret, "ret"))

KW_JSON_SCHEMA(TVQoSReportParams, kwProperty(&TVQoSReportParams::channelID, "channelid"),
               kwProperty(&TVQoSReportParams::userID, "userid"),
               kwProperty(&TVQoSReportParams::terminalType, "terminal_type"),
               kwProperty(&TVQoSReportParams::network, "network"),
               kwProperty(&TVQoSReportParams::version, "version"),
               kwProperty(&TVQoSReportParams::data, "data"))

KW_JSON_SCHEMA(TVQoSReply, kwProperty(&TVQoSReply::result, "result"))

}  // namespace tolvan
