#pragma once
// The data-file envelope: AES-128-CBC with PKCS#7 padding, then standard Base64 on one line.
#include <string>
#include <string_view>

class Crypt {
public:
    // The built-in key and vector; the file format depends on them. They are only the
    // defaults of the settings KIGYO_AES_KEY / KIGYO_AES_IV (environment), which replace them.
    static constexpr const char* AES_Key = "KigyoSaveKey2026";
    static constexpr const char* AES_IV = "KigyoInitVec0001";

    // Base64 of the cipher text; on failure logs "暗号化エラー" + the reason and returns "".
    static std::string Encrypt(std::string_view plain);
    // The first line of the plain text; on failure logs "暗号化エラー" + the reason and returns "".
    static std::string Decrypt(std::string_view base64);
};
