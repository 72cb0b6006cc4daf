#pragma once
// The desktop platform handler's canned server replies: four tiers of 0.30 RMB, one past
// withdrawal, and every withdrawal succeeds.
namespace Quorlen::Tools::PCHandlerReplies {

inline constexpr const char* kPlayerData = R"({"ec":0,"data":{"videonum":10,"totalcash":1,"maxlevel":2}})";
inline constexpr const char* kWithdrawConfig =
    R"({"ec":0,"withdrawConfig":[{"degree":1,"cash":30,"logindaylimit":1,"videonumlimiit":3,"levellimit":5},)"
    R"({"degree":2,"cash":30,"logindaylimit":1,"videonumlimiit":14,"levellimit":10},)"
    R"({"degree":3,"cash":30,"logindaylimit":1,"videonumlimiit":14,"levellimit":10},)"
    R"({"degree":4,"cash":30,"logindaylimit":1,"videonumlimiit":14,"levellimit":10}]})";
inline constexpr const char* kWithdrawRecord =
    R"({"ec":0,"data":[{"insertTime":"2021-07-26 15:27:15","cash":0.3,"status":4,"degree":1,"type":"cash"}]})";
inline constexpr const char* kWithdraw = R"({"ec":0,"status":0,"totalcash":9.7,"orderid":2})";

}  // namespace Quorlen::Tools::PCHandlerReplies
