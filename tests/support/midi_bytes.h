// Building MIDI files byte by byte: chunks, big-endian numbers, and joining byte runs.
#pragma once

#include <cstdint>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// a followed by b.
inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// value in that many bytes, big-endian: the most significant first.
inline Bytes big(std::uint32_t value, int bytes) {
    Bytes out;
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return out;
}

// A chunk: its four-letter type, its body's length (4 bytes, big-endian), then the body.
inline Bytes chunk(const char* type, const Bytes& body) {
    return Bytes(type, type + 4) + big(static_cast<std::uint32_t>(body.size()), 4) + body;
}
