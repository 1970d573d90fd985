// AES-128 (FIPS-197) in CBC mode with PKCS#7 padding for the browser build. The tables are
// derived at first use from the field arithmetic rather than typed in.
#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

// An empty type is enough, because the cipher is told apart by its address alone:
// EVP_CipherInit_ex compares the pointer with EVP_aes_128_cbc().
struct evp_cipher_st {};

namespace {

using Block = std::array<std::uint8_t, 16>;

// Doubles x in the AES field. A bit shifted out of the byte is folded back with 0x1b, so 0x57
// gives 0xae but 0x80 gives 0x1b.
std::uint8_t xtime(std::uint8_t x) {
    return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1b : 0));
}

// Xors together the doublings of a that match the set bits of b: for b = 3 the result is a ^
// xtime(a).
std::uint8_t multiply(std::uint8_t a, std::uint8_t b) {
    std::uint8_t r = 0;
    for (; b; b >>= 1, a = xtime(a))
        if (b & 1) r ^= a;
    return r;
}

struct Boxes {
    std::array<std::uint8_t, 256> sbox{}, inverse{};
    Boxes() {
        for (int i = 0; i < 256; ++i) {
            std::uint8_t inv = 0; // the multiplicative inverse; 0 for 0
            for (int j = 1; j < 256 && i; ++j)
                if (multiply(std::uint8_t(i), std::uint8_t(j)) == 1) inv = std::uint8_t(j);
            // The S-box value is the inverse xored with its own left rotations by 1 to 4 bits,
            // then with 0x63. For i = 1 that is 0x01 ^ 0x02 ^ 0x04 ^ 0x08 ^ 0x10 = 0x1f, then
            // 0x7c; for i = 0 it is 0x63.
            std::uint8_t s = inv;
            for (int k = 1; k < 5; ++k)
                s ^= std::uint8_t((inv << k) | (inv >> (8 - k)));
            s ^= 0x63;
            sbox[std::size_t(i)] = s;
            inverse[s] = std::uint8_t(i);
        }
    }
};

const Boxes& boxes() {
    // Built once, on the first call; the search for inverses is too slow to repeat for each block.
    static const Boxes b;
    return b;
}

// The eleven round keys of a 128-bit key.
std::array<Block, 11> expandKey(const unsigned char* key) {
    std::array<Block, 11> rk{};
    std::memcpy(rk[0].data(), key, 16);
    std::uint8_t rcon = 1;
    for (int r = 1; r <= 10; ++r) {
        const Block& p = rk[std::size_t(r - 1)];
        Block& k = rk[std::size_t(r)];
        // The last column of the previous round key, rotated up by one byte and substituted; it
        // feeds the first column of the new key.
        std::uint8_t t[4] = {boxes().sbox[p[13]], boxes().sbox[p[14]], boxes().sbox[p[15]],
                             boxes().sbox[p[12]]};
        t[0] ^= rcon;
        rcon = xtime(rcon);
        for (int i = 0; i < 16; ++i) {
            // From the fifth byte on, each byte needs the one written four steps earlier in the
            // same key, so i must run upward.
            k[std::size_t(i)] = p[std::size_t(i)] ^ (i < 4 ? t[i] : k[std::size_t(i - 4)]);
        }
    }
    return rk;
}

void addRoundKey(Block& s, const Block& k) {
    for (std::size_t i = 0; i < 16; ++i)
        s[i] ^= k[i];
}

// Row r of the state is bytes r, r+4, r+8, r+12; shifting moves row r left by r (or right).
void shiftRows(Block& s, bool inverse) {
    // The copy is needed because the loop overwrites bytes of s that later steps still have to
    // read.
    const Block c = s;
    for (int col = 0; col < 4; ++col)
        for (int r = 0; r < 4; ++r) {
            const int from = inverse ? (col - r + 4) % 4 : (col + r) % 4;
            s[std::size_t(col * 4 + r)] = c[std::size_t(from * 4 + r)];
        }
}

void mixColumns(Block& s, bool inverse) {
    // Only the first matrix row is stored; the index (i - r + 4) % 4 below rotates it for the
    // others, so forward row 1 is 1, 2, 3, 1.
    static constexpr std::uint8_t kForward[4] = {2, 3, 1, 1}, kInverse[4] = {14, 11, 13, 9};
    const std::uint8_t* m = inverse ? kInverse : kForward;
    for (int col = 0; col < 4; ++col) {
        std::uint8_t a[4];
        std::memcpy(a, &s[std::size_t(col * 4)], 4);
        for (int r = 0; r < 4; ++r) {
            std::uint8_t v = 0;
            for (int i = 0; i < 4; ++i)
                v ^= multiply(a[i], m[(i - r + 4) % 4]);
            s[std::size_t(col * 4 + r)] = v;
        }
    }
}

void encryptBlock(Block& s, const std::array<Block, 11>& rk) {
    addRoundKey(s, rk[0]);
    for (std::size_t r = 1; r <= 10; ++r) {
        for (auto& b : s)
            b = boxes().sbox[b];
        shiftRows(s, false);
        // The last round leaves the columns unmixed, which is why decryptBlock undoes a shift and
        // a substitution before its first mixColumns.
        if (r != 10) mixColumns(s, false);
        addRoundKey(s, rk[r]);
    }
}

void decryptBlock(Block& s, const std::array<Block, 11>& rk) {
    addRoundKey(s, rk[10]);
    // r is unsigned, so a test for r >= 0 would always hold; the loop leaves by the break after
    // round key 0.
    for (std::size_t r = 9;; --r) {
        shiftRows(s, true);
        for (auto& b : s)
            b = boxes().inverse[b];
        addRoundKey(s, rk[r]);
        if (r == 0) break;
        mixColumns(s, true);
    }
}

} // namespace

// The whole input is kept until the final call, which pads or unpads it in one pass.
struct evp_cipher_ctx_st {
    std::array<Block, 11> roundKeys{};
    // The block xored into the next one: the IV at first, then the latest ciphertext block.
    Block chain{};
    bool encrypt = true;
    std::vector<unsigned char> input;
};

const EVP_CIPHER* EVP_aes_128_cbc() {
    static const EVP_CIPHER cipher;
    return &cipher;
}

EVP_CIPHER_CTX* EVP_CIPHER_CTX_new() {
    return new EVP_CIPHER_CTX();
}

void EVP_CIPHER_CTX_free(EVP_CIPHER_CTX* ctx) {
    delete ctx;
}

// Key and IV must each be 16 bytes long; the engine is ignored. Dropping old input lets one
// context serve several messages.
int EVP_CipherInit_ex(EVP_CIPHER_CTX* ctx, const EVP_CIPHER* cipher, ENGINE*, const unsigned char* key,
                      const unsigned char* iv, int enc) {
    if (!ctx || cipher != EVP_aes_128_cbc() || !key || !iv) return 0;
    ctx->roundKeys = expandKey(key);
    std::memcpy(ctx->chain.data(), iv, 16);
    ctx->encrypt = enc != 0;
    ctx->input.clear();
    return 1;
}

// Nothing is written to the output here, so *outLen is 0 and callers get all their bytes from
// EVP_CipherFinal_ex.
int EVP_CipherUpdate(EVP_CIPHER_CTX* ctx, unsigned char*, int* outLen, const unsigned char* in, int inLen) {
    if (!ctx || inLen < 0) return 0;
    ctx->input.insert(ctx->input.end(), in, in + inLen);
    *outLen = 0;
    return 1;
}

// The output needs room for the whole message, not one block: the padded size when encrypting, the
// full input size when decrypting, since the padding is written before it is cut off.
int EVP_CipherFinal_ex(EVP_CIPHER_CTX* ctx, unsigned char* out, int* outLen) {
    std::vector<unsigned char>& data = ctx->input;
    *outLen = 0;
    if (ctx->encrypt) {
        // Always 1 to 16: 5 bytes of input get 11 more, and 16 bytes get a whole extra block, so
        // decrypting always finds padding to remove.
        const std::size_t pad = 16 - data.size() % 16;
        data.insert(data.end(), pad, static_cast<unsigned char>(pad));
    } else if (data.empty() || data.size() % 16) {
        return 0;
    }
    for (std::size_t at = 0; at < data.size(); at += 16) {
        Block b;
        std::memcpy(b.data(), &data[at], 16);
        if (ctx->encrypt) {
            for (std::size_t i = 0; i < 16; ++i)
                b[i] ^= ctx->chain[i];
            encryptBlock(b, ctx->roundKeys);
            ctx->chain = b;
        } else {
            // Kept because decryptBlock works in place and the next block is xored with this
            // ciphertext.
            const Block cipher = b;
            decryptBlock(b, ctx->roundKeys);
            for (std::size_t i = 0; i < 16; ++i)
                b[i] ^= ctx->chain[i];
            ctx->chain = cipher;
        }
        std::memcpy(out + at, b.data(), 16);
    }
    std::size_t length = data.size();
    if (!ctx->encrypt) {
        const unsigned pad = out[length - 1];
        if (pad == 0 || pad > 16) return 0;
        for (std::size_t i = length - pad; i < length; ++i)
            if (out[i] != pad) return 0;
        length -= pad;
    }
    data.clear();
    *outLen = static_cast<int>(length);
    return 1;
}

unsigned long ERR_get_error() {
    return 0;
}

void ERR_clear_error() {}

void ERR_error_string_n(unsigned long code, char* buffer, std::size_t length) {
    if (length) std::snprintf(buffer, length, "error %lu", code);
}
