#pragma once
// The save file: the record's JSON text, encrypted with AES-256 in ECB mode with PKCS#7
// padding under the build's key, then standard Base64, written as one UTF-8 line.
#include <optional>
#include <string>
#include <string_view>

#include "record/RecordData.h"

class IOHelper {
public:
    // Why a read gave nothing: the file could not be read at all (it may be whole and good), or
    // its bytes were read and are not a save.
    enum class ReadFailure { None, Unreadable, Damaged };

    // The cipher key: 32 ASCII characters, a setting of the build (CMake WATERSORT_SAVE_KEY).
    // A file can only be read with the key it was written with.
    static const std::string KEY;

    static bool IsFileExists(const std::string& fileName);
    static bool IsDirectoryExists(const std::string& fileName);
    // Creates the folder (and its parents) if it does not exist; false (with error) on failure.
    static bool CreateDirectory(const std::string& fileName, std::string* error = nullptr);

    // Writes the record. The text goes to a temporary file beside the target (a name of its own
    // for every write, so two games on one folder never share one), is flushed to the disk and
    // then renamed over the target, so a crash or a full disk mid-save leaves the previous file
    // whole. False (with the reason in error) when anything failed.
    static bool SetData(const std::string& fileName, RecordData& pObject, std::string* error = nullptr);
    // Writes already-made JSON text the same way (the support tool packs edited records).
    static bool SetJsonText(const std::string& fileName, const std::string& json, std::string* error = nullptr);
    // Reads a record; nothing (with the reason in error, and which kind of failure in failure)
    // when the file cannot be read, decoded, decrypted or parsed. Like every read here, it first
    // waits for the saves this process still has on their way (SaveWriter).
    static std::optional<RecordData> GetData(const std::string& fileName, std::string* error = nullptr,
                                             ReadFailure* failure = nullptr);
    // The decrypted JSON text of a save file, without parsing it.
    static std::optional<std::string> GetJsonText(const std::string& fileName, std::string* error = nullptr,
                                                  ReadFailure* failure = nullptr);
    // The same for a save file's content already in memory.
    static std::optional<std::string> DecodeSaveText(std::string_view fileText, std::string* error = nullptr);

    static std::string SerializeObject(RecordData& pObject);
    // UTF-8 bytes of pString encrypted under pKey, as Base64.
    static std::string RijndaelEncrypt(std::string_view pString, std::string_view pKey);
    // Base64 text decoded and decrypted under pKey; nothing when the text is not Base64, the
    // key is not 32 bytes, or the padding is wrong (usually a different key).
    static std::optional<std::string> RijndaelDecrypt(std::string_view pString, std::string_view pKey,
                                                      std::string* error = nullptr);
    static std::optional<RecordData> DeserializeObject(std::string_view pString, std::string* error = nullptr);
};
