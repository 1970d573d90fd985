/*
 * Turns text into AES-128-CBC cipher text written as Base64, and back. Encrypt runs the cipher and
 * then encodes; Decrypt decodes, checks the length, runs the cipher and keeps the first line. The
 * helpers report failure by throwing, and the two public functions catch that, log a warning and
 * return an empty string. Key and IV are looked up on each pass, while the cipher contexts are
 * kept per thread and direction.
 */
#include "persistence/crypt.hpp"

#include "engine/base/log.hpp"
#include "engine/core/statics.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <stdexcept>

namespace {

// Serves for key and IV alike: AES-128 takes a 16-byte key, and the CBC IV is one 16-byte block.
constexpr std::size_t kKeyBytes = 16;
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The last rejected override per variable, so a bad setting is reported once, not per file.
std::string& lastRejected(const char* variable) {
    static std::string key, iv;
    return std::strcmp(variable, "KIGYO_AES_KEY") == 0 ? key : iv;
}
eng::OnReset resetRejected{[] {
    lastRejected("KIGYO_AES_KEY").clear();
    lastRejected("KIGYO_AES_IV").clear();
}};

// The environment may replace the built-in value; anything but exactly 16 bytes is ignored.
std::string setting(const char* variable, const char* builtIn) {
    const char* value = std::getenv(variable);
    // An unset or empty variable means no override and is not reported.
    if (!value || !*value) return builtIn;
    if (std::strlen(value) == kKeyBytes) return value;
    std::string& last = lastRejected(variable);
    // The value is compared with the last rejected one, so changing one bad value to another
    // brings a new warning.
    if (last != value) {
        last = value;
        eng::Log::warning(std::string(variable) + " is not 16 bytes long and is ignored");
    }
    return builtIn;
}

std::string base64Encode(const unsigned char* data, std::size_t size) {
    // Rounds up to whole groups of four and fills them with '=', so the padding is already in
    // place: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    std::string out((size + 2) / 3 * 4, '=');
    char* o = out.data();
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3, o += 4) {
        // Three bytes form one 24-bit number that is cut into four 6-bit indexes, high bits first:
        // "Man" becomes "TWFu".
        const unsigned v = (unsigned(data[i]) << 16) | (unsigned(data[i + 1]) << 8) | data[i + 2];
        o[0] = kAlphabet[(v >> 18) & 63];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = kAlphabet[(v >> 6) & 63];
        o[3] = kAlphabet[v & 63];
    }
    // One or two bytes remain. One byte writes two characters and leaves "==" ("M" gives "TQ=="),
    // two write three and leave one '=' ("Ma" gives "TWE=").
    if (const std::size_t rest = size - i; rest > 0) {
        const unsigned v = (unsigned(data[i]) << 16) | (rest == 2 ? unsigned(data[i + 1]) << 8 : 0u);
        o[0] = kAlphabet[(v >> 18) & 63];
        o[1] = kAlphabet[(v >> 12) & 63];
        if (rest == 2) o[2] = kAlphabet[(v >> 6) & 63];
    }
    return out;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Strict standard Base64: only surrounding white space is tolerated.
std::string base64Decode(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    // Empty text passes this test and decodes to an empty string; Decrypt rejects that result
    // itself.
    if (text.size() % 4 != 0) throw std::runtime_error("Base64 text length is not a multiple of 4");

    static const std::array<signed char, 256> table = [] {
        std::array<signed char, 256> t{};
        // -1 marks characters outside the alphabet. '=' is among them, so padding anywhere but at
        // the end is refused.
        t.fill(-1);
        for (int i = 0; i < 64; ++i)
            t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
        return t;
    }();

    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;

    // Eight characters ending in "==" give 8 / 4 * 3 - 2 = 4 bytes.
    std::string out(text.size() / 4 * 3 - padding, '\0');
    char* o = out.data();
    // A padded last group is left out of the loop, which always writes three bytes and would run
    // past the end of `out`.
    const std::size_t whole = text.size() - (padding ? 4 : 0);
    for (std::size_t i = 0; i < whole; i += 4, o += 3) {
        const int a = table[static_cast<unsigned char>(text[i])],
                  b = table[static_cast<unsigned char>(text[i + 1])],
                  c = table[static_cast<unsigned char>(text[i + 2])],
                  d = table[static_cast<unsigned char>(text[i + 3])];
        // Values from 0 to 63 cannot set the sign bit but -1 does, so one test on the combined
        // value covers all four characters.
        if ((a | b | c | d) < 0) throw std::runtime_error("not Base64 text");
        const unsigned v = (unsigned(a) << 18) | (unsigned(b) << 12) | (unsigned(c) << 6) | unsigned(d);
        o[0] = static_cast<char>(v >> 16);
        o[1] = static_cast<char>(v >> 8);
        o[2] = static_cast<char>(v);
    }
    if (padding) {
        const std::size_t i = whole;
        const int a = table[static_cast<unsigned char>(text[i])],
                  b = table[static_cast<unsigned char>(text[i + 1])];
        // With two '=' the third character is padding and counts as 0; with one it must be a valid
        // character, because it carries bits of the second byte.
        const int c = padding == 1 ? table[static_cast<unsigned char>(text[i + 2])] : 0;
        if ((a | b | c) < 0) throw std::runtime_error("not Base64 text");
        const unsigned v = (unsigned(a) << 18) | (unsigned(b) << 12) | (unsigned(c) << 6);
        o[0] = static_cast<char>(v >> 16);
        if (padding == 1) o[1] = static_cast<char>(v >> 8);
    }
    return out;
}

// Takes the oldest queued error and clears the rest, so a later failure does not report a leftover
// from this one.
std::string openSslError(const char* what) {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return what;
    char buffer[256];
    ERR_error_string_n(code, buffer, sizeof buffer);
    return std::string(what) + " (" + buffer + ")";
}

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// A context per direction, kept with the key it was set up with: the key's set-up cost more
// than sealing a record, and every save seals one. A pass sets only the IV again.
struct KeptContext {
    CipherContext ctx;
    std::string key;
};

// The returned context stays owned by the thread's kept entry, so callers must not free it. It is
// valid until the next call for the same direction on that thread.
EVP_CIPHER_CTX* contextFor(bool encrypt, const std::string& key, const std::string& iv) {
    thread_local KeptContext kept[2];
    KeptContext& c = kept[encrypt ? 1 : 0];
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
    const int enc = encrypt ? 1 : 0;
    // Null cipher and key keep the ones already set and restart the context with the IV, which
    // also drops any state left by a pass that threw halfway. A different key or a failed restart
    // falls through to a new context.
    if (c.ctx && c.key == key && EVP_CipherInit_ex(c.ctx.get(), nullptr, nullptr, nullptr, v, enc) == 1)
        return c.ctx.get();
    // Cleared before the rebuild and set again only after success, so the stored key cannot
    // describe a context that was not set up with it.
    c.key.clear();
    c.ctx.reset(EVP_CIPHER_CTX_new());
    if (!c.ctx) throw std::runtime_error(openSslError("cannot create the cipher context"));
    if (EVP_CipherInit_ex(c.ctx.get(), EVP_aes_128_cbc(), nullptr, k, v, enc) != 1) {
        c.ctx.reset();
        throw std::runtime_error(openSslError("cannot set up AES-128-CBC"));
    }
    c.key = key;
    return c.ctx.get();
}

// One pass of AES-128-CBC with PKCS#7 padding over `input`; throws with the reason on failure.
std::string runCipher(bool encrypt, std::string_view input) {
    const std::string key = setting("KIGYO_AES_KEY", Crypt::AES_Key);
    const std::string iv = setting("KIGYO_AES_IV", Crypt::AES_IV);
    EVP_CIPHER_CTX* ctx = contextFor(encrypt, key, iv);

    // One spare block is needed because padding adds 1 to 16 bytes: 5 bytes become 16, and 32
    // become 48.
    std::string out(input.size() + 16, '\0');
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    const auto* src = reinterpret_cast<const unsigned char*>(input.data());
    std::size_t written = 0;
    // The update takes an int length, so large inputs go in slices.
    constexpr std::size_t kSlice = 1u << 30;
    // Chaining carries over from slice to slice. For empty input the loop does not run, and when
    // encrypting the final call alone writes one block of padding.
    for (std::size_t done = 0; done < input.size();) {
        const std::size_t n = std::min(kSlice, input.size() - done);
        int outLen = 0;
        if (EVP_CipherUpdate(ctx, dst + written, &outLen, src + done, static_cast<int>(n)) != 1)
            throw std::runtime_error(openSslError("cipher update failed"));
        // The count can differ from n, since the context holds back bytes until a block is
        // complete, and when decrypting it holds the last block for the final call.
        written += static_cast<std::size_t>(outLen);
        done += n;
    }
    int finalLen = 0;
    // Encrypting writes the padded last block here; decrypting checks the padding and removes it.
    if (EVP_CipherFinal_ex(ctx, dst + written, &finalLen) != 1)
        throw std::runtime_error(openSslError(encrypt ? "cipher final block failed" : "bad padding"));
    written += static_cast<std::size_t>(finalLen);
    out.resize(written);
    return out;
}

void warn(const std::string& reason) {
    eng::Log::warning("暗号化エラー" + reason);
}

} // namespace

// Even empty text yields one 16-byte block and so 24 characters, which means an empty result can
// only come from a failure.
std::string Crypt::Encrypt(std::string_view plain) {
    try {
        const std::string cipher = runCipher(true, plain);
        return base64Encode(reinterpret_cast<const unsigned char*>(cipher.data()), cipher.size());
    } catch (const std::exception& e) {
        warn(std::string(": ") + e.what());
    }
    return {};
}

// An empty result may mean a failure or an empty first line, and only the warning tells them
// apart. Text with line breaks does not come back whole: "a\nb" returns as "a".
std::string Crypt::Decrypt(std::string_view base64) {
    try {
        const std::string cipher = base64Decode(base64);
        // Padding makes any real cipher text at least one block long, so zero bytes are refused
        // along with broken lengths such as 20.
        if (cipher.empty() || cipher.size() % 16 != 0)
            throw std::runtime_error("cipher text of " + std::to_string(cipher.size()) +
                                     " bytes is not a whole number of blocks");
        std::string plain = runCipher(false, cipher);
        // Only the first line counts, as a line reader would see it.
        if (const auto end = plain.find_first_of("\r\n"); end != std::string::npos) plain.resize(end);
        return plain;
    } catch (const std::exception& e) {
        warn(std::string(": ") + e.what());
    }
    return {};
}
