/*
 * Parses the map header as a byte state machine. take hands each byte to step, which says whether
 * it consumed the byte; only consumed bytes advance the count and the line and column. A declined
 * byte is offered again to the step that step moved to. endNumber stores a finished number,
 * nextField moves to the next keyword or marks the header read after LEV, and fail stops reading.
 */
#include "world/map_header.h"

#include <algorithm>

namespace {

constexpr const char* Keywords[] = {"LENGTH", "WIDTH", "LEV"};
// Values far beyond anything the map can use saturate here instead of overflowing; the reader
// of the map clamps them.
constexpr long long Ceiling = 1000000000LL;

// The white space of the C locale, which is what the header's format skips.
bool isSpace(unsigned char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r';
}

bool isDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

}  // namespace

const char* MapHeaderReader::keywordOf(Field field) { return Keywords[static_cast<int>(field)]; }

std::size_t MapHeaderReader::take(const unsigned char* bytes, std::size_t count) {
    std::size_t at = 0;
    while (state_ == State::Reading && at < count) {
        const unsigned char byte = bytes[at];
        // A declined byte is offered again to the new step; after a failure the loop ends with at
        // on that byte.
        if (!step(byte)) continue;
        ++at;
        if (byte == '\n') {
            ++place_.line;
            place_.column = 1;
        } else {
            ++place_.column;
        }
    }
    return at;
}

void MapHeaderReader::endOfFile() {
    if (state_ != State::Reading) return;
    switch (step_) {
    // A file ending inside a keyword fails with the keyword missing; one ending before any digit
    // fails with the number missing. For example, "LENGTH 5 WIDTH" fails on WIDTH's number.
    case Step::Keyword: fail(false); return;
    case Step::SpaceBeforeNumber:
    case Step::FirstDigit: fail(true); return;
    case Step::Digits: endNumber(); break;
    case Step::SpaceAfterNumber: break;
    }
    nextField();
    if (state_ == State::Reading) fail(false);  // the next keyword is missing
}

std::size_t MapHeaderReader::takeWholeFile(const unsigned char* bytes, std::size_t count) {
    const std::size_t at = take(bytes, count);
    if (at == count) endOfFile();
    return at;
}

bool MapHeaderReader::step(unsigned char byte) {
    switch (step_) {
    case Step::Keyword: {
        const char* keyword = keywordOf(field_);
        if (byte != static_cast<unsigned char>(keyword[matched_])) {
            fail(false);
            return false;
        }
        if (keyword[++matched_] == '\0') step_ = Step::SpaceBeforeNumber;
        return true;
    }
    case Step::SpaceBeforeNumber:
        if (isSpace(byte)) return true;
        step_ = Step::FirstDigit;
        // A sign is consumed; any other byte moves to FirstDigit unconsumed, so the digit check
        // sees it.
        if (byte != '+' && byte != '-') return false;
        negative_ = byte == '-';
        return true;
    case Step::FirstDigit:
        if (!isDigit(byte)) {
            fail(true);
            return false;
        }
        step_ = Step::Digits;
        // The first digit is left unconsumed, so Digits takes it again and adds it to magnitude_.
        return false;
    case Step::Digits:
        if (!isDigit(byte)) {
            endNumber();
            return false;
        }
        // Saturates: 99999999999 reaches 1000000000 after its tenth digit and stays there.
        magnitude_ = std::min(Ceiling, magnitude_ * 10 + (byte - '0'));
        return true;
    case Step::SpaceAfterNumber:
        if (isSpace(byte)) return true;
        nextField();
        return false;
    }
    return false;
}

void MapHeaderReader::endNumber() {
    values_[static_cast<int>(field_)] = negative_ ? -magnitude_ : magnitude_;
    step_ = Step::SpaceAfterNumber;
}

void MapHeaderReader::nextField() {
    // LEV is the last field, so the header ends here with nothing reset.
    if (field_ == Field::Level) {
        state_ = State::Read;
        return;
    }
    field_ = static_cast<Field>(static_cast<int>(field_) + 1);
    step_ = Step::Keyword;
    matched_ = 0;
    negative_ = false;
    magnitude_ = 0;
}

void MapHeaderReader::fail(bool numberMissing) {
    state_ = State::Failed;
    numberMissing_ = numberMissing;
}
