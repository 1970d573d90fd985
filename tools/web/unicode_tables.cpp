// Writes the browser build's Unicode tables (general category and display width of every code
// point) from this machine's utf8proc, as runs of equal values: kigyo_unicode_tables OUTPUT.cpp
#include <utf8proc.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>

namespace {

// Run-length encodes value over the whole code point range. A row holds the first code point of a
// run and its value, and the run lasts until the next row's start: values 0, 0, 5, 5, 0 from code
// point 0 give {0, 0}, {2, 5}, {4, 0}.
void writeTable(std::ostream& out, const char* name, const std::function<int(utf8proc_int32_t)>& value) {
    out << "static const kigyo_web::UnicodeRun " << name << "Runs[] = {\n";
    int previous = -1, count = 0;
    for (utf8proc_int32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        const int v = value(cp);
        // The cp > 0 test forces a row for code point 0 even if its value equals the initial -1,
        // so the runs leave no gap at the start.
        if (cp > 0 && v == previous) continue;
        out << "    {" << cp << ", " << v << "},\n";
        previous = v;
        ++count;
    }
    out << "};\nconst kigyo_web::UnicodeTable kigyo_web::" << name << "{" << name << "Runs, " << count
        << "};\n\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: kigyo_unicode_tables OUTPUT.cpp\n";
        return 2;
    }
    std::ofstream out(argv[1]);
    out << "// Written by tools/web/unicode_tables.cpp from utf8proc " << utf8proc_version() << ".\n"
        << "#include \"platform/web/compat/unicode_tables.hpp\"\n\n";
    writeTable(out, "kCategories", [](utf8proc_int32_t cp) { return int(utf8proc_category(cp)); });
    writeTable(out, "kWidths", [](utf8proc_int32_t cp) { return utf8proc_charwidth(cp); });
    // Closing flushes buffered output first, so the check below catches late write errors as well
    // as a failed open.
    out.close();
    if (!out) {
        std::cerr << "kigyo_unicode_tables: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
