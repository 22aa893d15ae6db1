#pragma once

// Code page 932 as Windows converts it. The data in Cp932Table.cpp is generated from the
// system's own conversion by tools/cp932/remake.sh.

// The trails first..last of one lead byte; every other trail but NUL decodes to kCp932Invalid,
// and a lead byte before NUL or at the end stands alone (kCp932Single).
struct Cp932Row {
    unsigned char lead, first, last;
    const char16_t* units; // last - first + 1 of them
};

// A UTF-16 unit whose encoding is not what the inverse of the decoding gives (the non-lead
// single bytes first, then the pairs in byte order, the first one of a unit winning; a unit
// without one gives "?"): the best-fit mappings and the chosen one of duplicates. bytes is one
// byte, or lead << 8 | trail.
struct Cp932Encoding {
    char16_t unit;
    unsigned short bytes;
};

extern const char16_t kCp932Invalid;
extern const char16_t kCp932Single[256];
extern const int kCp932RowCount;
extern const Cp932Row kCp932Rows[];
extern const int kCp932ExtraCount;
extern const Cp932Encoding kCp932Extra[];
