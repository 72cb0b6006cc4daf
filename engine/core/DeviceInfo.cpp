/*
 * Collects a description of the machine from Linux system calls and from files under /etc, /proc
 * and /sys. The first use of Info() runs Read() once and keeps the result in a static object.
 * SetGraphics later writes the graphics names into that same object, so a reference obtained from
 * Get() shows them too. A file that can't be read yields an empty string or zero, which Read()
 * replaces with a fallback for some fields.
 */
#include "engine/core/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace engine {
namespace {

std::string FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// "key: value" or KEY="value" lines; the value of the first line starting with key.
std::string FindValue(const std::string& path, const std::string& key, char separator) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // rfind with position 0 matches only at the start of the line. PRETTY_NAME="Foo 1" gives
        // Foo 1 once the quotes are stripped.
        if (line.rfind(key, 0) != 0) continue;
        auto at = line.find(separator);
        if (at == std::string::npos) continue;
        std::string v = line.substr(at + 1);
        while (!v.empty() && (v.front() == ' ' || v.front() == '\t' || v.front() == '"')) v.erase(v.begin());
        while (!v.empty() && (v.back() == '"' || v.back() == ' ')) v.pop_back();
        return v;
    }
    return {};
}

int HexFile(const std::string& path) {
    std::string s = FirstLine(path);
    if (s.empty()) return 0;
    // Base 16 accepts an optional 0x prefix: "0x1a2b" becomes 6699.
    return static_cast<int>(std::strtol(s.c_str(), nullptr, 16));
}

std::string HashedMachineId() {
    std::string id = FirstLine("/etc/machine-id");
    if (id.empty()) return "unknown";
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : id) h = (h ^ c) * 1099511628211ull;
    // Sixteen hex digits plus the terminator.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

DeviceInfo Read() {
    DeviceInfo d;
    utsname u{};
    std::string kernel = uname(&u) == 0 ? std::string(u.sysname) + " " + u.release : "Linux";
    std::string pretty = FindValue("/etc/os-release", "PRETTY_NAME", '=');
    d.operatingSystem = pretty.empty() ? kernel : pretty + " (" + kernel + ")";
    long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGE_SIZE);
    // Widened before multiplying so the byte count isn't limited to a 32-bit long: 4194304 pages
    // of 4096 bytes give 16384 MB.
    if (pages > 0 && page > 0) d.systemMemoryMB = static_cast<int>(static_cast<long long>(pages) * page / (1024 * 1024));
    d.processorType = FindValue("/proc/cpuinfo", "model name", ':');
    if (d.processorType.empty()) d.processorType = u.machine;
    d.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    d.deviceModel = FirstLine("/sys/class/dmi/id/product_name");
    if (d.deviceModel.empty()) d.deviceModel = "PC";
    char host[256] = {};
    // The last byte stays zero, so a truncated name is still terminated.
    d.deviceName = gethostname(host, sizeof host - 1) == 0 ? host : "unknown";
    d.deviceType = "Desktop";
    d.deviceUniqueIdentifier = HashedMachineId();
    d.graphicsDeviceID = HexFile("/sys/class/drm/card0/device/device");
    d.graphicsDeviceVendorID = HexFile("/sys/class/drm/card0/device/vendor");
    return d;
}

DeviceInfo& Info() {
    static DeviceInfo info = Read();
    return info;
}

}  // namespace

const DeviceInfo& DeviceInfo::Get() { return Info(); }

void DeviceInfo::SetGraphics(const std::string& api, const std::string& name, const std::string& version,
                             const std::string& vendor) {
    DeviceInfo& d = Info();
    d.graphicsDeviceType = api;
    d.graphicsDeviceName = name;
    d.graphicsDeviceVersion = version;
    d.graphicsDeviceVendor = vendor;
}

}  // namespace engine
