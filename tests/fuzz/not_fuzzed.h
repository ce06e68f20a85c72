// Checks a fuzzer makes of the reader's results are not what is fuzzed, so they are kept out of
// the coverage instrumentation: traced, their comparisons would cost several times the read
// itself and slow the whole run.
#pragma once

#define RPG_NOT_FUZZED __attribute__((no_sanitize("coverage")))
