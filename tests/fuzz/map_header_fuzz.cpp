// Feeds arbitrary bytes as the start of a map file to the map header reader. The first byte picks
// where the rest is cut into two pieces; the header read from the pieces, from the whole and byte
// by byte must be the same, and must say where it stopped truthfully: the numbers within the
// saturation, the place the line and column of the byte it stopped at, and a header that is read
// stopped at a byte that is not white space.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "world/map_header.h"

namespace {

struct Result {
    MapHeaderReader::State state;
    long long numbers[3];
    MapHeaderReader::Field field;
    bool numberMissing;
    FilePlace place;
    std::size_t taken;

    bool operator==(const Result& other) const {
        if (state != other.state || taken != other.taken || place.line != other.place.line ||
            place.column != other.place.column)
            return false;
        if (state == MapHeaderReader::State::Failed)
            return field == other.field && numberMissing == other.numberMissing;
        return numbers[0] == other.numbers[0] && numbers[1] == other.numbers[1] &&
               numbers[2] == other.numbers[2];
    }
};

Result resultOf(const MapHeaderReader& reader, std::size_t taken) {
    return {reader.state(),       {reader.length(), reader.width(), reader.level()},
            reader.failedField(), reader.numberMissing(),
            reader.place(),       taken};
}

// Reads bytes in pieces no longer than piece.
Result readInPieces(const std::uint8_t* bytes, std::size_t size, std::size_t firstPiece, std::size_t piece) {
    MapHeaderReader reader;
    std::size_t taken = reader.take(bytes, firstPiece);
    for (std::size_t from = firstPiece; from < size; from += piece) {
        const std::size_t count = size - from < piece ? size - from : piece;
        taken += reader.take(bytes + from, count);
    }
    reader.endOfFile();
    return resultOf(reader, taken);
}

bool isSpace(std::uint8_t byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t cut = data[0] % size;
    const std::uint8_t* bytes = data + 1;
    size -= 1;

    MapHeaderReader whole;
    const Result once = resultOf(whole, whole.takeWholeFile(bytes, size));
    if (once.state == MapHeaderReader::State::Reading) std::abort();
    if (!(readInPieces(bytes, size, cut, size) == once)) std::abort();
    if (!(readInPieces(bytes, size, 0, 1) == once)) std::abort();

    if (once.taken > size) std::abort();
    FilePlace expected;
    for (std::size_t i = 0; i < once.taken; ++i) {
        if (bytes[i] == '\n') {
            ++expected.line;
            expected.column = 1;
        } else {
            ++expected.column;
        }
    }
    if (once.place.line != expected.line || once.place.column != expected.column) std::abort();
    if (once.state == MapHeaderReader::State::Read) {
        for (const long long number : once.numbers)
            if (number > 1000000000LL || number < -1000000000LL) std::abort();
        if (once.taken < size && isSpace(bytes[once.taken])) std::abort();
    }
    return 0;
}
