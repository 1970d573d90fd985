#pragma once
// The browser build's error queue of the cipher calls: the stand-in never queues a code, so a
// failure is described by the caller alone.
#include <cstddef>

unsigned long ERR_get_error();
void ERR_clear_error();
void ERR_error_string_n(unsigned long code, char* buffer, std::size_t length);
