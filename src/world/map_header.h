// The map file's header, read the one way the game reads it, for the game and for the data checker.
//
// The header is three keywords, each with a number: "LENGTH n", "WIDTH n", "LEV n". A keyword
// matches byte for byte (case-sensitive) exactly where the header has reached: nothing may stand
// before LENGTH. White space of the C locale (any amount, none included) may come before a
// number; the number is an optional sign and at least one digit, its value saturating at
// +-1000000000. All white space after a number, blank lines too, belongs to the header; the grid
// begins at the first byte after the LEV number's white space.
#pragma once

#include <cstddef>

// A place in a file: the line counted from 1, and the byte within the line counted from 1. A line
// feed is the last byte of its line.
struct FilePlace {
    long long line = 1;
    long long column = 1;
};

// Reads the header from the file's bytes as they arrive, in pieces of any size: the whole file in
// memory, or one buffer at a time. Where the pieces are cut changes nothing.
class MapHeaderReader {
  public:
    enum class State { Reading, Read, Failed };
    enum class Field { Length, Width, Level };

    // Takes bytes until the header is read or fails, or the bytes run out; returns how many it
    // took. Once read, the grid begins at the returned count; on failure the byte there is the
    // one that does not fit. Takes nothing unless reading.
    std::size_t take(const unsigned char* bytes, std::size_t count);
    // The file has ended. A header reading its LEV number, or the white space after it, is read;
    // any other header still reading fails.
    void endOfFile();
    // The header of a whole file in memory: take(), then endOfFile() when the bytes run out.
    // Returns where the grid begins (or the problem is).
    std::size_t takeWholeFile(const unsigned char* bytes, std::size_t count);

    State state() const { return state_; }

    // Once read: the numbers as written, saturated.
    long long length() const { return values_[0]; }
    long long width() const { return values_[1]; }
    long long level() const { return values_[2]; }

    // On failure: the field whose keyword, or whose number, is missing.
    Field failedField() const { return field_; }
    // The keyword that opens a field: "LENGTH", "WIDTH" or "LEV".
    static const char* keywordOf(Field field);
    bool numberMissing() const { return numberMissing_; }

    // The place of the next byte: once read, the grid's first; on failure, the byte that does not
    // fit, or the end of the file.
    FilePlace place() const { return place_; }

  private:
    enum class Step { Keyword, SpaceBeforeNumber, FirstDigit, Digits, SpaceAfterNumber };

    // Moves on with this byte; true when the byte belongs to the header, false when the next step
    // (or the grid) must look at it again.
    bool step(unsigned char byte);
    void endNumber();
    void nextField();
    void fail(bool numberMissing);

    State state_ = State::Reading;
    Field field_ = Field::Length;
    Step step_ = Step::Keyword;
    int matched_ = 0;  // bytes of the keyword matched so far
    bool negative_ = false;
    long long magnitude_ = 0;
    long long values_[3] = {};
    bool numberMissing_ = false;
    FilePlace place_;
};
