/*
 * Holds the debug console's Chinese captions as constants and joins them into one string, which
 * DebuggerWindow::Start hands to the immediate GUI as the glyphs to add. A caption therefore has
 * two places here, its constant and the list in AllText, and the two must be kept in step.
 */
#pragma once
// The console's fixed texts, in one place so that the GUI font is built with their glyphs.
#include <string>

namespace DebuggerLabels {

inline constexpr const char* kAdsOn = "打开广告";
inline constexpr const char* kAdsOff = "关闭广告";
inline constexpr const char* kUpload = "上传数据";
inline constexpr const char* kRefresh = "更新数据";
inline constexpr const char* kUnloadUnused = "卸载未使用的资源";
inline constexpr const char* kCollectGarbage = "使用GC垃圾回收";
// A caption that ends in a full-width colon is the front part of a line, with its value to follow;
// the colon is a glyph the font needs too.
inline constexpr const char* kOs = "操作系统：";
inline constexpr const char* kLanguage = "语言：";
inline constexpr const char* kMemory = "系统内存：";
inline constexpr const char* kProcessor = "处理器：";
inline constexpr const char* kProcessorCount = "处理器数量：";
inline constexpr const char* kGraphics = "显卡：";
inline constexpr const char* kGraphicsType = "显卡类型：";
inline constexpr const char* kApiVersion = "API版本：";
inline constexpr const char* kGraphicsMemory = "显存：";
inline constexpr const char* kGraphicsId = "显卡标识：";
inline constexpr const char* kVendor = "显卡供应商：";
inline constexpr const char* kVendorId = "显卡供应商标识码：";
inline constexpr const char* kDeviceModel = "设备模式：";
inline constexpr const char* kDeviceName = "设备名称：";
inline constexpr const char* kDeviceType = "设备类型：";
inline constexpr const char* kDeviceId = "设备标识：";
inline constexpr const char* kDpi = "DPI：";
inline constexpr const char* kResolution = "分辨率：";
inline constexpr const char* kFullScreen = "全屏";
inline constexpr const char* kQuality = "图形质量：";
// The leading space keeps this mark apart from the text it is appended to.
inline constexpr const char* kLowest = " [最低]";
inline constexpr const char* kHighest = " [最高]";
inline constexpr const char* kQualityDown = "降低一级图形质量";
inline constexpr const char* kQualityUp = "提升一级图形质量";
inline constexpr const char* kProductName = "项目名称：";
inline constexpr const char* kProductVersion = "项目版本：";
inline constexpr const char* kCompanyName = "公司名称：";
inline constexpr const char* kQuit = "退出程序";

// The list is kept by hand: a caption added above but left out here would not have its glyphs
// requested. Order does not matter, and characters shared by several captions simply occur more
// than once, since the result serves as a set of characters and not as text to show.
inline std::string AllText() {
    std::string all;
    for (const char* t : {kAdsOn, kAdsOff, kUpload, kRefresh, kUnloadUnused, kCollectGarbage, kOs, kLanguage, kMemory,
                          kProcessor, kProcessorCount, kGraphics, kGraphicsType, kApiVersion, kGraphicsMemory, kGraphicsId,
                          kVendor, kVendorId, kDeviceModel, kDeviceName, kDeviceType, kDeviceId, kDpi, kResolution,
                          kFullScreen, kQuality, kLowest, kHighest, kQualityDown, kQualityUp, kProductName,
                          kProductVersion, kCompanyName, kQuit})
        all += t;
    return all;
}

}  // namespace DebuggerLabels
