#pragma once
// The host activity of the Android package, whose static methods the device handlers call.
namespace Quorlen::Tools {

inline constexpr const char* kMainActivityClass = "com.quorlen.sdk.MainActivity";

}  // namespace Quorlen::Tools
