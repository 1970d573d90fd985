#pragma once
// The browser build's AES-128-CBC (PKCS#7 padding): the part of OpenSSL's cipher calls the data
// files use, with the same signatures, so the desktop's crypt code builds unchanged.
#include <openssl/err.h>

struct evp_cipher_st;
struct evp_cipher_ctx_st;
typedef struct evp_cipher_st EVP_CIPHER;
typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;
typedef struct engine_st ENGINE;

const EVP_CIPHER* EVP_aes_128_cbc();
EVP_CIPHER_CTX* EVP_CIPHER_CTX_new();
void EVP_CIPHER_CTX_free(EVP_CIPHER_CTX* ctx);
// `enc` 1 encrypts, 0 decrypts. Returns 1 on success.
int EVP_CipherInit_ex(EVP_CIPHER_CTX* ctx, const EVP_CIPHER* cipher, ENGINE* engine, const unsigned char* key,
                      const unsigned char* iv, int enc);
int EVP_CipherUpdate(EVP_CIPHER_CTX* ctx, unsigned char* out, int* outLen, const unsigned char* in, int inLen);
// Writes the last (padded) block; fails on decrypting bad padding or a partial block.
int EVP_CipherFinal_ex(EVP_CIPHER_CTX* ctx, unsigned char* out, int* outLen);
