#pragma once
// The browser build's zlib: the checksum and the one-shot compression the PNG encoder uses. The
// stream is valid zlib made of stored (uncompressed) blocks: screenshots in the browser are
// rare and its own canvas encoder is there for anything larger.
#include <cstddef>

typedef unsigned char Bytef;
typedef unsigned int uInt;
typedef unsigned long uLong;
typedef unsigned long uLongf;

#define Z_OK 0
#define Z_BUF_ERROR (-5)

uLong crc32(uLong crc, const Bytef* buf, uInt len);
uLong compressBound(uLong sourceLen);
int compress2(Bytef* dest, uLongf* destLen, const Bytef* source, uLong sourceLen, int level);
