#pragma once
// Stored settings: small named int / float / string values kept in a file in the data folder.
#include <string>

namespace engine {

class Settings {
public:
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // Writes the file now (values are also written on every change).
    static void Save();
    // Forgets what was read, so the next access reads the file of the current data folder.
    static void Reload();
};

}  // namespace engine
