// SPDX-License-Identifier: MIT
#include "console.hpp"

#include "memory_platform.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace frequenza;

namespace {

using dialogue::MemoryPlatform;

// The results of `reads` number reads on `typed`, then what the closing read takes.
struct Transcript {
  std::vector<NumberRead> reads;
  // Empty when the closing read finds no character, either at the end of input or after a number
  // read that failed.
  std::optional<char> closing;
};

// Hands over all of `typed` as one chunk, with the output not treated as a terminal. The closing
// read is made even after a failed number read: "12abc" gives 'a' after one read, but nothing
// after two, because the second has failed.
Transcript read_numbers(const std::string& typed, int reads) {
  MemoryPlatform platform({typed});
  ConsoleOutput out(platform, false);
  ConsoleInput in(platform, out);
  Transcript t;
  for (int r = 0; r < reads; ++r) t.reads.push_back(in.read_number());
  t.closing = in.read_character();
  return t;
}

constexpr NumberRead read(std::int32_t value) {
  return {ReadOutcome::number, value};
}
// The tests expect a failed read to carry the value 0, whichever way it failed.
constexpr NumberRead no_digits{ReadOutcome::no_digits, 0};
constexpr NumberRead no_input{ReadOutcome::no_input, 0};

}  // namespace

namespace frequenza {
// GoogleTest finds this by argument-dependent lookup, so it must stand in the namespace of
// NumberRead, outside the unnamed one. The outcome's numeric value indexes the names, so their
// order must follow that of the enumerators.
void PrintTo(const NumberRead& r, std::ostream* os) {
  const char* names[] = {"number", "no_digits", "no_input"};
  *os << names[static_cast<int>(r.outcome)] << " " << r.value;
}
}  // namespace frequenza

// Each row makes as many number reads as `reads` has entries. A leading 0 means octal and 0x
// hexadecimal: 0777 is 7*64 + 7*8 + 7 = 511, while 0778 stops after 077 = 63 and leaves the 8.
// Values wrap modulo 2^32, so 4294967297 gives 1, and so does -4294967295. The literals with \x1A
// or \xA8 before digits are split in two because a hex escape would otherwise swallow those
// digits.
TEST(ReadNumber, TypedReplies) {
  const struct {
    std::string typed;
    std::vector<NumberRead> reads;
    std::optional<char> closing;  // what is left for the closing read
  } cases[] = {
      {"42\n", {read(42)}, std::nullopt},
      {"+42\n", {read(42)}, std::nullopt},
      {"-42\n", {read(-42)}, std::nullopt},
      {"  \n\n\t 7\nx", {read(7)}, 'x'},  // blanks and empty lines first
      {"010\n", {read(8)}, std::nullopt},
      {"0x1F\n", {read(31)}, std::nullopt},
      {"0X1f\n", {read(31)}, std::nullopt},
      {"0xfFg", {read(255)}, 'g'},
      {"0\n", {read(0)}, std::nullopt},
      {"-0\n", {read(0)}, std::nullopt},
      {"08\n", {read(0), read(8)}, std::nullopt},  // the 8 is left for the next read
      {"09x", {read(0), read(9)}, 'x'},
      {"0777 0778", {read(511), read(63), read(8)}, std::nullopt},
      {"12abc\n", {read(12), no_digits}, std::nullopt},  // the failed read sticks
      {"12abc\n", {read(12)}, 'a'},
      {"- 5\n", {no_digits, no_input}, std::nullopt},
      {"abc\n", {no_digits}, std::nullopt},
      {"+\n", {no_digits}, std::nullopt},
      {"0x\n", {no_digits, no_input}, std::nullopt},  // 0x with no hex digit
      {"0xg", {no_digits}, std::nullopt},
      {"4294967297\n", {read(1)}, std::nullopt},  // digits wrap modulo 2^32
      {"2147483648\n", {read(INT32_MIN)}, std::nullopt},
      {"-2147483648\n", {read(INT32_MIN)}, std::nullopt},
      {"-4294967295\n", {read(1)}, std::nullopt},
      {"0x100000005\n", {read(5)}, std::nullopt},
      {"5 6\n", {read(5), read(6)}, std::nullopt},  // two numbers on one line
      {"7", {read(7), no_input}, std::nullopt},     // the end of input ends a number
      {"", {no_input, no_input}, std::nullopt},
      {"   \n\n", {no_input}, std::nullopt},
      {"0", {read(0), no_input}, std::nullopt},
      {"-", {no_digits, no_input}, std::nullopt},
      {"12\x1A"
       "34\n",
       {read(12), no_input},
       std::nullopt},  // Ctrl+Z ends the input
      {"\x1A"
       "34\n",
       {no_input},
       std::nullopt},
      {"3\n\x1A x", {read(3)}, std::nullopt},
      {"\xC3\xA8"
       "5",
       {no_digits},
       std::nullopt},  // bytes above 0x7F are not white space
      {"\v\f\r5", {read(5)}, std::nullopt},
  };
  for (const auto& c : cases) {
    // The typed text is printed through PrintToString in the messages below, so that control
    // characters and line ends show up as escapes.
    const Transcript t = read_numbers(c.typed, static_cast<int>(c.reads.size()));
    EXPECT_EQ(t.reads, c.reads) << "typed: " << testing::PrintToString(c.typed);
    EXPECT_EQ(t.closing, c.closing) << "typed: " << testing::PrintToString(c.typed);
  }
}

// The second chunk holds a valid number, so a read that started afresh after the failure would
// return 5. The expected no_input shows that the first failure sticks.
TEST(ReadNumber, AFailureIsFinal) {
  MemoryPlatform platform({"abc\n", "5\n"});
  ConsoleOutput out(platform, false);
  ConsoleInput in(platform, out);
  EXPECT_EQ(in.read_number(), no_digits);
  EXPECT_EQ(in.read_number(), no_input);
  EXPECT_EQ(in.read_character(), std::nullopt);
  EXPECT_EQ(platform.chunks_read, 1U);  // the later reads asked for nothing
}

// A chunk holding only blanks does not end a read, which goes on to the next one. The 9 comes in
// the third chunk, and the fourth must stay unread.
TEST(ReadNumber, WaitsThroughBlankLines) {
  MemoryPlatform platform({"\n", "  \n", " 9\n", "later\n"});
  ConsoleOutput out(platform, false);
  ConsoleInput in(platform, out);
  EXPECT_EQ(in.read_number(), read(9));
  EXPECT_EQ(platform.chunks_read, 3U);
}

// A chunk's end does not end a number: "-1", "2" and "3 " make -123, closed by the blank. The
// prefix 0x may also be parted from its digits, as 1f = 31 shows.
TEST(ReadNumber, NumberSplitAcrossChunks) {
  MemoryPlatform platform({"-1", "2", "3 ", "0x", "1f\n"});
  ConsoleOutput out(platform, false);
  ConsoleInput in(platform, out);
  EXPECT_EQ(in.read_number(), read(-123));
  EXPECT_EQ(in.read_number(), read(31));
}

TEST(ReadNumber, LinesLongerThanTheInputBuffer) {
  // Blanks past one buffer's worth, and a number that straddles the buffer's end.
  MemoryPlatform platform({std::string(5000, ' ') + "7 " + std::string(4096 - 5, ' ') + "123456"});
  ConsoleOutput out(platform, false);
  ConsoleInput in(platform, out);
  EXPECT_EQ(in.read_number(), read(7));
  EXPECT_EQ(in.read_number(), read(123456));
}

// The two empty lines are skipped and cost one chunk each, so 'x' comes from the third. The fourth
// chunk is not asked for.
TEST(ClosingRead, TakesTheFirstCharacterAfterBlankLines) {
  MemoryPlatform platform({"\n", "\n", "xy\n", "later\n"});
  ConsoleOutput out(platform, false);
  ConsoleInput in(platform, out);
  EXPECT_EQ(in.read_character(), 'x');
  EXPECT_EQ(platform.chunks_read, 3U);
}

TEST(ConsoleInputTie, FlushesOutputBeforeAReadThatStarts) {
  MemoryPlatform platform({"z"});
  ConsoleOutput out(platform, false);
  ConsoleInput in(platform, out);
  out.write("prompt: ");
  // Without a terminal the prompt stays in the buffer until something flushes it.
  EXPECT_EQ(platform.out, "");
  // This read has to fetch input, which flushes the prompt first. The typed z is no digit, so the
  // input has failed from here on.
  EXPECT_EQ(in.read_number(), no_digits);
  // out_at_read holds the output as it stood at each read of the platform: one entry means one
  // read, made after the prompt had gone out.
  EXPECT_EQ(platform.out_at_read, std::vector<std::string>{"prompt: "});
  out.write("more");
  EXPECT_EQ(in.read_number(), no_input);  // fails at once: no flush
  EXPECT_EQ(platform.out, "prompt: ");
}

// With the terminal flag set, each item reaches the platform as a write of its own, without a call
// to flush.
TEST(ConsoleOutputBuffering, TerminalFlushesEveryItem) {
  MemoryPlatform platform({});
  ConsoleOutput out(platform, true);
  out.write("a = ");
  out.write(-12);
  out.write_quotient(0.5);
  EXPECT_EQ(platform.writes, (std::vector<std::string>{"a = ", "-12", "0.5"}));
}

TEST(ConsoleOutputBuffering, PipeWaitsForAFlush) {
  MemoryPlatform platform({});
  ConsoleOutput out(platform, false);
  out.write("a = ");
  out.write(-12);
  EXPECT_TRUE(platform.writes.empty());
  out.flush();
  // The second flush finds an empty buffer and must not reach the platform, hence the single entry
  // expected below.
  out.flush();
  EXPECT_EQ(platform.writes, std::vector<std::string>{"a = -12"});
}

TEST(ConsoleOutputBuffering, FullBufferIsPassedOnInOrder) {
  MemoryPlatform platform({});
  ConsoleOutput out(platform, false);
  const std::string first(ConsoleOutput::capacity - 1, 'a');
  const std::string longer(ConsoleOutput::capacity + 10, 'b');
  // Leaves one byte free, so the two bytes of "cc" cannot fit, and the test shows that they are
  // not split across two writes.
  out.write(first);
  out.write("cc");    // does not fit: what was buffered goes first
  out.write(longer);  // larger than the buffer: passed on directly, after "cc"
  out.write("d");
  out.flush();
  // Compares the separate writes, not just the joined text, so it checks where the output is cut
  // as well as its order.
  EXPECT_EQ(platform.writes, (std::vector<std::string>{first, "cc", longer, "d"}));
}

TEST(ConsoleOutputBuffering, ExactlyFullBufferIsPassedOnAtOnce) {
  // Filled to the last byte, in one write or in two, the buffer goes out without a flush.
  for (const std::size_t first : {ConsoleOutput::capacity, std::size_t{1000}}) {
    // A new platform for each case, so that the writes counted below belong to this case alone.
    MemoryPlatform platform({});
    ConsoleOutput out(platform, false);
    out.write(std::string(first, 'a'));
    // The case that filled the buffer in one write has nothing to add. The other tops up its 1000
    // bytes to exactly the capacity.
    if (first < ConsoleOutput::capacity)
      out.write(std::string(ConsoleOutput::capacity - first, 'b'));
    // An assertion that ends the test on failure, since the next line reads writes[0].
    ASSERT_EQ(platform.writes.size(), 1U) << "a first write of " << first;
    EXPECT_EQ(platform.writes[0].size(), ConsoleOutput::capacity);
  }
}

TEST(ConsoleOutputBuffering, FailedWriteSilencesTheRest) {
  MemoryPlatform platform({});
  platform.fail_output = true;
  // With the terminal flag set, "two" would be attempted at once if the failure were not
  // remembered.
  ConsoleOutput out(platform, true);
  out.write("one");
  out.write("two");
  out.flush();
  // The platform records the write that failed. A single entry shows that neither the second write
  // nor the flush tried again.
  EXPECT_EQ(platform.writes, std::vector<std::string>{"one"});
}
