#pragma once
// What the engine knows of the machine, for the debug console's system page. The window layer
// adds the graphics device once its GL context is up; before that (and in headless runs) the
// graphics fields say "none".
#include <string>

namespace engine {

struct DeviceInfo {
    std::string operatingSystem;
    int systemMemoryMB = 0;
    std::string processorType;
    int processorCount = 0;
    std::string graphicsDeviceName = "none";
    std::string graphicsDeviceType = "none";     // the graphics API, e.g. "OpenGLES3"
    std::string graphicsDeviceVersion = "none";  // as the driver reports it
    int graphicsMemoryMB = 0;                    // 0 when the driver does not tell
    int graphicsDeviceID = 0;                    // PCI ids; 0 for software rendering
    std::string graphicsDeviceVendor = "none";
    int graphicsDeviceVendorID = 0;
    std::string deviceModel;
    std::string deviceName;
    std::string deviceType;
    // A hash of the machine id, stable per machine; never the raw id.
    std::string deviceUniqueIdentifier;

    // Read once from the system, plus what the window layer set.
    static const DeviceInfo& Get();
    static void SetGraphics(const std::string& api, const std::string& name, const std::string& version,
                            const std::string& vendor);
};

}  // namespace engine
