// The browser build's stand-ins for OpenSSL's AES-128-CBC and zlib, checked on the desktop: the
// published CBC vectors, the openssl and python tools where present (the stand-ins cannot share a
// program with the libraries they replace), padding, and broken input. Saves must move between a
// phone and a desktop, so the cipher has to match OpenSSL's bit for bit.
#include <openssl/evp.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Reads two digits at a time, so "2b7e" becomes the bytes 2b and 7e. A single digit left at the
// end is dropped, and std::stoi throws on a pair that does not start with a hex digit.
Bytes fromHex(const std::string& hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(std::uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// One whole pass; `ok` says whether it succeeded (the result is empty when not).
Bytes cipher(bool encrypt, const Bytes& key, const Bytes& iv, const Bytes& in, bool& ok) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // Padding adds between 1 and 16 bytes, so one extra block is enough: 16 bytes in can give 32
    // out.
    Bytes out(in.size() + 16);
    int n = 0, last = 0;
    // The chain stops at the first call that fails. Final writes behind the n bytes that Update
    // produced, so the two lengths add up to the full result.
    ok = EVP_CipherInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) == 1 &&
         EVP_CipherUpdate(ctx, out.data(), &n, in.data(), int(in.size())) == 1 &&
         EVP_CipherFinal_ex(ctx, out.data() + n, &last) == 1;
    EVP_CIPHER_CTX_free(ctx);
    // After a failed pass the buffer may hold partly decrypted bytes; emptying it keeps a caller
    // from comparing against them.
    out.resize(ok ? std::size_t(n + last) : 0);
    return out;
}

// The command line in the openssl test repeats these digits for key and IV, and the expected
// blocks depend on them too, so they have to change together.
const Bytes kKey = fromHex("2b7e151628aed2a6abf7158809cf4f3c");
const Bytes kIv = fromHex("000102030405060708090a0b0c0d0e0f");

// The process id keeps test runs that go on at the same time from using each other's files.
std::filesystem::path scratch(const char* name) {
    return std::filesystem::temp_directory_path() /
           ("kigyo-compat-" + std::to_string(::getpid()) + "-" + name);
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, before an
// outside tool opens it.
void writeFile(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

bool haveTool(const char* name) {
    // The shell's `command -v` exits with 0 when it finds the tool; its output is thrown away.
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(WebAes, MatchesThePublishedCbcVectorsAndReadsBack) {
    // The CBC-AES128 example of NIST SP 800-38A (F.2.1), four blocks; PKCS#7 adds a fifth.
    const Bytes plain = fromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const Bytes expected = fromHex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
                                   "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7");
    bool ok = false;
    const Bytes encrypted = cipher(true, kKey, kIv, plain, ok);
    ASSERT_TRUE(ok);
    // 64 bytes fill four blocks exactly, and padding then adds a whole block: 64 + 16 = 80.
    ASSERT_EQ(encrypted.size(), 80u);
    // The published result has no padding block, so only the first 64 bytes are compared.
    EXPECT_EQ(Bytes(encrypted.begin(), encrypted.begin() + 64), expected);
    EXPECT_EQ(cipher(false, kKey, kIv, encrypted, ok), plain);
    EXPECT_TRUE(ok);
}

TEST(WebAes, PadsEveryLengthAndRefusesBrokenInput) {
    // The lengths sit on and around the block edge, where the padding changes from one byte to a
    // full block.
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 100u}) {
        SCOPED_TRACE(length);
        Bytes plain(length);
        for (std::size_t i = 0; i < length; ++i)
            plain[i] = std::uint8_t(i * 7 + 3);
        bool ok = false;
        Bytes encrypted = cipher(true, kKey, kIv, plain, ok);
        ASSERT_TRUE(ok);
        // Length 15 gives 16 bytes, 16 gives 32 and 100 gives 112.
        EXPECT_EQ(encrypted.size(), (length / 16 + 1) * 16);
        EXPECT_EQ(cipher(false, kKey, kIv, encrypted, ok), plain);
        EXPECT_TRUE(ok);

        // One byte short is no longer a multiple of 16, so the final step has to refuse it.
        cipher(false, kKey, kIv, Bytes(encrypted.begin(), encrypted.end() - 1), ok);
        EXPECT_FALSE(ok) << "a cut block";
        // In CBC a changed byte garbles its whole block on decryption, which here spoils the
        // padding at the end. Key and plaintext are fixed, so the outcome is the same on each run.
        encrypted.back() ^= 0x5A;
        cipher(false, kKey, kIv, encrypted, ok);
        EXPECT_FALSE(ok) << "a broken padding";
    }
    // Starts as true so that the false expected below can only come from the call.
    bool ok = true;
    cipher(false, kKey, kIv, {}, ok);
    EXPECT_FALSE(ok) << "nothing to decrypt";
}

TEST(WebAes, AgreesWithTheOpensslTool) {
    if (!haveTool("openssl")) GTEST_SKIP() << "no openssl tool";
    const std::string text = "{\"Name\":\"田中\",\"Money\":100000}";
    const Bytes plain(text.begin(), text.end());
    // Passing the text through a file spares the shell from its quotes and non-ASCII bytes.
    writeFile(scratch("plain"), plain);
    const std::string command = "openssl enc -aes-128-cbc -K 2b7e151628aed2a6abf7158809cf4f3c -iv "
                                "000102030405060708090a0b0c0d0e0f -in " +
                                scratch("plain").string() + " -out " + scratch("cipher").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    bool ok = false;
    EXPECT_EQ(cipher(true, kKey, kIv, plain, ok), readFile(scratch("cipher")));
    std::filesystem::remove(scratch("plain"));
    std::filesystem::remove(scratch("cipher"));
}

TEST(WebZlib, ChecksumsAndStoredStreamsAreWhatZlibReads) {
    const std::string check = "123456789";
    // This is the well-known CRC-32 check value for the digits 1 to 9.
    EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef*>(check.data()), uInt(check.size())), 0xCBF43926UL);
    EXPECT_EQ(crc32(crc32(0, reinterpret_cast<const Bytef*>("1234"), 4),
                    reinterpret_cast<const Bytef*>("56789"), 5),
              0xCBF43926UL)
        << "a running checksum";

    const bool python = haveTool("python3");
    // A stored deflate block holds at most 65535 bytes, so that length just fits one block and
    // 70000 needs a second.
    for (std::size_t length : {0u, 100u, 65535u, 70000u}) {
        SCOPED_TRACE(length);
        Bytes raw(length);
        for (std::size_t i = 0; i < length; ++i)
            raw[i] = std::uint8_t(i % 251);
        Bytes z(compressBound(uLong(length)));
        // Goes in as the room available and comes back as the bytes written.
        uLongf zLength = uLongf(z.size());
        ASSERT_EQ(compress2(z.data(), &zLength, raw.data(), uLong(length), 6), Z_OK);
        z.resize(zLength);
        // One byte less than the stream needs must be reported as an error, not cut off silently.
        uLongf tooSmall = zLength - 1;
        EXPECT_EQ(compress2(z.data(), &tooSmall, raw.data(), uLong(length), 6), Z_BUF_ERROR);
        if (!python) continue;
        writeFile(scratch("z"), z);
        writeFile(scratch("raw"), raw);
        // sys.exit(False) gives status 0 and sys.exit(True) gives 1, so 0 means that the unpacked
        // bytes equal the raw file.
        const std::string command =
            "python3 -c \"import sys, zlib; sys.exit(zlib.decompress(open(sys.argv[1], 'rb')"
            ".read()) != open(sys.argv[2], 'rb').read())\" " +
            scratch("z").string() + " " + scratch("raw").string();
        EXPECT_EQ(std::system(command.c_str()), 0) << "zlib does not read it back";
    }
    // Removing a file that does not exist is no error, so this also works when the Python part was
    // skipped.
    std::filesystem::remove(scratch("z"));
    std::filesystem::remove(scratch("raw"));
}

} // namespace
