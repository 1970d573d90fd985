#pragma once
// The browser build's utf8proc: the two questions the engine and the name entry ask, answered
// from tables that the desktop build writes from its own utf8proc (tools/web/unicode_tables.cpp),
// so both builds agree.
#include <cstdint>

typedef std::int32_t utf8proc_int32_t;

typedef enum {
    UTF8PROC_CATEGORY_CN = 0,
    UTF8PROC_CATEGORY_LU = 1,
    UTF8PROC_CATEGORY_LL = 2,
    UTF8PROC_CATEGORY_LT = 3,
    UTF8PROC_CATEGORY_LM = 4,
    UTF8PROC_CATEGORY_LO = 5,
    UTF8PROC_CATEGORY_MN = 6,
    UTF8PROC_CATEGORY_MC = 7,
    UTF8PROC_CATEGORY_ME = 8,
    UTF8PROC_CATEGORY_ND = 9,
    UTF8PROC_CATEGORY_NL = 10,
    UTF8PROC_CATEGORY_NO = 11,
    UTF8PROC_CATEGORY_PC = 12,
    UTF8PROC_CATEGORY_PD = 13,
    UTF8PROC_CATEGORY_PS = 14,
    UTF8PROC_CATEGORY_PE = 15,
    UTF8PROC_CATEGORY_PI = 16,
    UTF8PROC_CATEGORY_PF = 17,
    UTF8PROC_CATEGORY_PO = 18,
    UTF8PROC_CATEGORY_SM = 19,
    UTF8PROC_CATEGORY_SC = 20,
    UTF8PROC_CATEGORY_SK = 21,
    UTF8PROC_CATEGORY_SO = 22,
    UTF8PROC_CATEGORY_ZS = 23,
    UTF8PROC_CATEGORY_ZL = 24,
    UTF8PROC_CATEGORY_ZP = 25,
    UTF8PROC_CATEGORY_CC = 26,
    UTF8PROC_CATEGORY_CF = 27,
    UTF8PROC_CATEGORY_CS = 28,
    UTF8PROC_CATEGORY_CO = 29,
} utf8proc_category_t;

utf8proc_category_t utf8proc_category(utf8proc_int32_t codepoint);
int utf8proc_charwidth(utf8proc_int32_t codepoint);
