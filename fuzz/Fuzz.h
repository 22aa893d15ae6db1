#pragma once

#include <QByteArray>

#include <algorithm>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

// A property every input must keep; a broken one ends the run as a crash does, with the input
// kept by the fuzzer.
#define FUZZ_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "broken: %s (%s:%d)\n", #cond, __FILE__, __LINE__);               \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

// The inputs a harness starts from, made by the program's own writers.
std::vector<QByteArray> fuzzSeeds();

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

inline QByteArray fuzzInput(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Inputs of two parts: two bytes (little-endian) telling the length of the first, the first, then
// the second. A length beyond the input takes what there is.
inline QByteArray fuzzJoin(const QByteArray& first, const QByteArray& second) {
    const qsizetype n = first.size();
    return QByteArray(1, char(n & 0xFF)) + char(n >> 8) + first + second;
}

inline std::pair<QByteArray, QByteArray> fuzzSplit(const QByteArray& input) {
    const qsizetype n =
        input.size() < 2 ? 0 : (std::uint8_t(input[0]) | std::uint8_t(input[1]) << 8);
    const qsizetype firstBytes = std::min(n, std::max<qsizetype>(input.size() - 2, 0));
    return {input.mid(2, firstBytes), input.mid(2 + firstBytes)};
}
