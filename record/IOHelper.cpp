#include "record/IOHelper.h"

#include <nettle/aes.h>
#include <nettle/base64.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/core/ReplaceFile.h"
#include "record/RecordJson.h"
#include "record/SaveWriter.h"

#ifndef WATERSORT_SAVE_KEY
#error "WATERSORT_SAVE_KEY must be defined by the build (see game/CMakeLists.txt)"
#endif
// The size of a string literal counts its closing zero byte, so 32 characters measure 33. A key of
// another length would fail both the encrypting and the decrypting call at run time; this stops
// the build instead.
static_assert(sizeof(WATERSORT_SAVE_KEY) == 32 + 1, "WATERSORT_SAVE_KEY must be 32 characters (AES-256)");

// Built during static initialisation, so the initialiser of a global in another source file must
// not read or write saves: KEY may still be unconstructed then.
const std::string IOHelper::KEY = WATERSORT_SAVE_KEY;

namespace {

// Callers may pass no error string; the reason is then dropped and only the empty or false result
// tells of the failure.
void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

bool IsBase64Char(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Strict shape check before decoding: whole quads of the standard alphabet, with at most two '='
// at the very end. Saves have always been read this way, so files that passed it still load.
bool IsCanonicalBase64(std::string_view s, std::string& why) {
    if (s.empty()) {
        why = "the file is empty";
        return false;
    }
    if (s.size() % 4 != 0) {
        why = "the Base64 text has a length that is not a multiple of 4";
        return false;
    }
    // Counts two '=' at most. A third stays within the range checked below and is refused there:
    // in "A===" the '=' at index 1 is reported as the bad character.
    size_t pad = 0;
    while (pad < 2 && pad < s.size() && s[s.size() - 1 - pad] == '=') ++pad;
    for (size_t i = 0; i < s.size() - pad; ++i) {
        if (!IsBase64Char(static_cast<unsigned char>(s[i]))) {
            why = "the text is not Base64 (character " + std::to_string(i) + ")";
            return false;
        }
    }
    return true;
}

// Decodes each sequence to its code point, since the bit patterns alone would let forbidden values
// through. The bytes E2 82 AC give 0x2, then 0x82, then 0x20AC, which is at least 0x800 and so
// passes as a three-byte character.
bool IsUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t n = 0;
        std::uint32_t cp = 0;
        if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1Fu;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0Fu;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07u;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused here, which also keeps the reads of
        // s[i + k] inside it.
        if (i + n >= s.size()) return false;
        for (size_t k = 1; k <= n; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        // The smallest code point that needs n further bytes. Anything lower is an overlong form:
        // C0 80 decodes to 0, below 0x80, and is refused. Surrogates and values past 0x10FFFF are
        // no characters either.
        const std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

std::string_view SkipBom(std::string_view s) {
    if (s.size() >= 3 && static_cast<unsigned char>(s[0]) == 0xEF && static_cast<unsigned char>(s[1]) == 0xBB &&
        static_cast<unsigned char>(s[2]) == 0xBF)
        s.remove_prefix(3);
    return s;
}

// Any failure here means the bytes were never seen: the file may be a good save. Only a regular
// file is read: a FIFO in its place would block the start for good.
bool ReadWholeFile(const std::string& path, std::string& out, std::string& why) {
    return engine::ReadRegularFile(path, out, why);
}

}  // namespace

bool IOHelper::IsFileExists(const std::string& fileName) {
    // The overload with an error code reports a failed lookup as false instead of throwing; a
    // caller cannot tell that from a missing file.
    std::error_code ec;
    return std::filesystem::is_regular_file(fileName, ec);
}

bool IOHelper::IsDirectoryExists(const std::string& fileName) {
    std::error_code ec;
    return std::filesystem::is_directory(fileName, ec);
}

bool IOHelper::CreateDirectory(const std::string& fileName, std::string* error) {
    if (IsDirectoryExists(fileName)) return true;
    std::error_code ec;
    std::filesystem::create_directories(fileName, ec);
    // Only the error code decides. create_directories also returns false when the folder already
    // exists, as when another process made it just after the test above.
    if (ec) {
        SetError(error, "cannot create " + fileName + ": " + ec.message());
        return false;
    }
    return true;
}

// Takes the record as non-const because reading it can change it: SkipRedEnvelopeCount() may set
// RedEnvelopeInterval.
std::string IOHelper::SerializeObject(RecordData& pObject) { return WriteRecordJson(pObject); }

std::optional<RecordData> IOHelper::DeserializeObject(std::string_view pString, std::string* error) {
    auto record = ReadRecordJson(pString);
    if (!record) SetError(error, record.error);
    return std::move(record.value);
}

std::string IOHelper::RijndaelEncrypt(std::string_view pString, std::string_view pKey) {
    // The only way to an empty result: padding adds at least one byte, so even an empty text
    // encrypts to one block. SetJsonText relies on this to detect failure.
    if (pKey.size() != 32) return {};
    aes256_ctx ctx;
    aes256_set_encrypt_key(&ctx, reinterpret_cast<const std::uint8_t*>(pKey.data()));
    // PKCS#7: 1 to 16 bytes, each holding their count; a text that fills its last block gets a
    // whole block more.
    const size_t padding = AES_BLOCK_SIZE - pString.size() % AES_BLOCK_SIZE;
    std::vector<std::uint8_t> data(pString.begin(), pString.end());
    data.insert(data.end(), padding, static_cast<std::uint8_t>(padding));
    // ECB: every block on its own, no initialisation vector.
    aes256_encrypt(&ctx, data.size(), data.data(), data.data());
    // A text of 16 bytes gets 16 bytes of padding, making 32 bytes of cipher text and 44 Base64
    // characters.
    std::string base64(BASE64_ENCODE_RAW_LENGTH(data.size()), '\0');
    base64_encode_raw(base64.data(), data.size(), data.data());
    return base64;
}

std::optional<std::string> IOHelper::RijndaelDecrypt(std::string_view pString, std::string_view pKey,
                                                     std::string* error) {
    if (pKey.size() != 32) {
        SetError(error, "the key is not 32 bytes");
        return std::nullopt;
    }
    // Line breaks and spaces are not part of Base64; a hand-edited file may carry them.
    std::string text;
    text.reserve(pString.size());
    for (char c : pString)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') text.push_back(c);
    std::string why;
    if (!IsCanonicalBase64(text, why)) {
        SetError(error, why);
        return std::nullopt;
    }
    // Decoded without its '=': the bits the last character has left over are dropped unread, as
    // saves have always been read (the decoder would refuse them after a '=').
    size_t pad = text.size() >= 1 && text.back() == '=' ? (text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1) : 0;
    base64_decode_ctx decoder;
    base64_decode_init(&decoder);
    // The macro gives an upper bound, not the exact size; the decoder puts the true count in
    // cipherSize, and all later steps must use that one.
    std::vector<std::uint8_t> cipher(BASE64_DECODE_LENGTH(text.size()));
    size_t cipherSize = 0;
    if (!base64_decode_update(&decoder, &cipherSize, cipher.data(), text.size() - pad, text.data())) {
        SetError(error, "the text is not Base64");
        return std::nullopt;
    }
    // AES works on whole blocks of 16 bytes, and the padding check below reads the last byte, so
    // there must be at least one block. For 44 characters ending in one '=', 43 are decoded: 258
    // bits, giving 32 bytes and 2 dropped bits.
    if (cipherSize == 0 || cipherSize % AES_BLOCK_SIZE != 0) {
        SetError(error, "the cipher text is " + std::to_string(cipherSize) + " bytes, not whole AES blocks (truncated?)");
        return std::nullopt;
    }
    aes256_ctx ctx;
    aes256_set_decrypt_key(&ctx, reinterpret_cast<const std::uint8_t*>(pKey.data()));
    aes256_decrypt(&ctx, cipherSize, cipher.data(), cipher.data());
    // The last byte tells how many bytes to cut off, and all of those must hold the same number: a
    // last byte of 3 needs three 3s. Its range is tested first, so the loop stays within the last
    // block. A wrong key can still pass by chance, which is why DecodeSaveText goes on to test for
    // UTF-8.
    const std::uint8_t padding = cipher[cipherSize - 1];
    bool padded = padding >= 1 && padding <= AES_BLOCK_SIZE;
    for (size_t i = 1; padded && i <= padding; ++i) padded = cipher[cipherSize - i] == padding;
    if (!padded) {
        SetError(error, "decryption failed: bad padding (a different key, or a damaged file)");
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(cipher.data()), cipherSize - padding);
}

std::optional<std::string> IOHelper::GetJsonText(const std::string& fileName, std::string* error,
                                                 ReadFailure* failure) {
    // A save of this process may still be on its way to this very file.
    SaveWriter::WaitForPendingSaves();
    if (failure) *failure = ReadFailure::None;
    std::string raw, why;
    // From here the two kinds of failure part: no bytes means Unreadable, since the file may be
    // good, while bytes that do not decode mean Damaged.
    if (!ReadWholeFile(fileName, raw, why)) {
        SetError(error, why);
        if (failure) *failure = ReadFailure::Unreadable;
        return std::nullopt;
    }
    auto json = DecodeSaveText(raw, error);
    if (!json && failure) *failure = ReadFailure::Damaged;
    return json;
}

std::optional<std::string> IOHelper::DecodeSaveText(std::string_view fileText, std::string* error) {
    std::string why;
    // The byte order mark must go before decrypting, as its bytes are outside the Base64 alphabet
    // and would be refused. The JSON inside may carry one of its own, removed separately below.
    auto plain = RijndaelDecrypt(SkipBom(fileText), KEY, &why);
    if (!plain) {
        SetError(error, why);
        return std::nullopt;
    }
    std::string_view json = SkipBom(*plain);
    if (!IsUtf8(json)) {
        SetError(error, "the decrypted text is not UTF-8");
        return std::nullopt;
    }
    return std::string(json);
}

std::optional<RecordData> IOHelper::GetData(const std::string& fileName, std::string* error, ReadFailure* failure) {
    std::string why;
    auto json = GetJsonText(fileName, &why, failure);
    if (!json) {
        SetError(error, why);
        return std::nullopt;
    }
    engine::Log::Debug(" ===LoadGame=== \n " + *json);
    auto record = DeserializeObject(*json, &why);
    if (!record) {
        SetError(error, why);
        if (failure) *failure = ReadFailure::Damaged;
    }
    return record;
}

bool IOHelper::SetJsonText(const std::string& fileName, const std::string& json, std::string* error) {
    std::string base64 = RijndaelEncrypt(json, KEY);
    if (base64.empty()) {
        SetError(error, "encryption failed");
        return false;
    }
    std::string why;
    // The target is replaced only after the full text is ready, so failed encryption leaves the
    // existing file as it was.
    if (!engine::ReplaceFile(fileName, base64, why)) {
        SetError(error, why);
        return false;
    }
    return true;
}

bool IOHelper::SetData(const std::string& fileName, RecordData& pObject, std::string* error) {
    std::string json = SerializeObject(pObject);
    engine::Log::Debug(" ===SaveGame=== \n " + json);
    return SetJsonText(fileName, json, error);
}
