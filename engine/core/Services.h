#pragma once
// Device services the game asks of its host: open URL, vibration, language, version, quit.
#include <functional>
#include <string>

namespace engine {

class Services {
public:
    // Only http and https URLs are opened; anything else is refused and logged. Returns whether
    // the URL was handed on.
    static bool OpenURL(const std::string& url);
    static void SetOpenURLHandler(std::function<void(const std::string&)> handler);
    static void Vibrate(int milliseconds);
    // The system language as an English name ("English", "ChineseSimplified", ...).
    static std::string SystemLanguage();
    static void SetSystemLanguage(const std::string& language);
    static std::string ApplicationVersion();
    static std::string ProductName() { return "Water Sort"; }
    static std::string CompanyName() { return "Quorlen"; }
    // Our own engine's name and version ("Engine 1.0.0").
    static std::string EngineVersion() { return "Engine " + ApplicationVersion(); }
    static std::string SystemInfo();
    // Quits through the engine's quit path (quit hooks run at the end of the frame loop).
    static void Quit();
    static void ResetForTests();
};

}  // namespace engine
