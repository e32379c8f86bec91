// SPDX-License-Identifier: MIT
#include "run.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "allocation_count.hpp"
#include "memory_platform.hpp"
#include "text_platform.hpp"

using namespace frequenza;
using namespace dialogue;

namespace {

// Builds the report line from numbers already in their printed form, so a test states the exact
// text expected. The arguments go N, K, Z, and `tail` is the part after "e': ", such as "3 / 8 =
// 0.375".
std::string report(const std::string& n, const std::string& k, const std::string& z,
                   const std::string& tail) {
  return "La frequenza per cui in un insieme di " + n + " elementi, estraendone " + k +
         " con rimessa se ne ottengano al massimo esattamente " + z + " uguali, e': " + tail + "\n";
}

}  // namespace

TEST(Run, WholeDialogueOverAPipe) {
  const Outcome o = run_on({"8\n6\n3\n2\n", "x\n"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, banner + prompts + progress + report("6", "3", "2", "3 / 8 = 0.375") + closing);
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.clock_reads, 1);
  // The first chunk answers all four number reads, and only the closing read needs the second.
  EXPECT_EQ(o.chunks_read, 2U);
}

TEST(Run, FixedSeedHitCounts) {
  // Counts from a separate model of the generator with a plain count of equal draws.
  EXPECT_EQ(report_of(run_on({"8 6 3 2 x"}, false, 1)), report("6", "3", "2", "5 / 8 = 0.625"));
  EXPECT_EQ(report_of(run_on({"1000 365 23 1 x"}, false, 1)),
            report("365", "23", "1", "473 / 1000 = 0.473"));
  EXPECT_EQ(report_of(run_on({"100 10 20 3 x"}, false, 42)),
            report("10", "20", "3", "10 / 100 = 0.1"));
}

TEST(Run, TrialCountsWithoutTrials) {
  const Outcome negative = run_on({"-5\n6\n3\n2\nx\n"});
  // A plain floating-point division would give -0 here and NaN for 0 / 0; the report must show 0
  // for both.
  EXPECT_EQ(report_of(negative), report("6", "3", "2", "0 / -5 = 0"));
  EXPECT_EQ(negative.clock_reads, 1);  // seeded even with no trial
  EXPECT_EQ(report_of(run_on({"0 6 3 2 x"})), report("6", "3", "2", "0 / 0 = 0"));
}

TEST(Run, EdgeValuesOfNAndK) {
  // Each line types the number of trials, N, K, Z and the closing character: "50 0 7 7 x" is 50
  // trials of 7 draws, looking for a longest run of 7.
  const struct {
    std::string typed;
    std::string tail;
  } cases[] = {
      {"50 6 0 1 x", "50 / 50 = 1"},  // no draws: the longest run counts as 1
      {"50 6 0 2 x", "0 / 50 = 0"},
      {"50 0 7 7 x", "50 / 50 = 1"},  // all draws 0
      {"50 0 7 6 x", "0 / 50 = 0"},
      {"50 1 7 7 x", "50 / 50 = 1"},
      {"50 -1 7 7 x", "50 / 50 = 1"},          // like N = 1: the last run is closed too
      {"50 2147483647 3 1 x", "50 / 50 = 1"},  // N+1 wraps in the sentinel slot
      {"1 6 1 1 x", "1 / 1 = 1"},
      {"1 6 1 2 x", "0 / 1 = 0"},
  };
  for (const auto& c : cases) {
    const Outcome o = run_on({c.typed});
    EXPECT_EQ(o.status, 0) << c.typed;
    // The text is matched from "e': " to the newline because a looser search would find "0 / 50 =
    // 0" inside "10 / 50 = 0.2".
    EXPECT_NE(report_of(o).find("e': " + c.tail + "\n"), std::string::npos)
        << c.typed << " gave " << report_of(o);
  }
}

TEST(Run, UnreadableNumberStopsWithAMessage) {
  const struct {
    std::vector<std::string> chunks;
    std::string subject;
    // Counts the prompt left unanswered too: when K cannot be read, three have been written.
    int prompts_written;
  } cases[] = {
      {{"abc\n"}, "il numero di prove", 1},
      {{}, "il numero di prove", 1},
      {{"10\n", "\n"}, "il numero N", 2},
      {{"10\n6\n- 3\n"}, "il numero K", 3},
      {{"10\n6\n3\n"}, "il numero Z", 4},
      {{"10 6 3 0x"}, "il numero Z", 4},
      {{"10 6 3\x1A"
        "2"},
       "il numero Z",
       4},
  };
  const std::string prompt_texts[] = {"Digitare il numero di prove: ", "Digitare il numero N: ",
                                      "Digitare il numero K: ", "Digitare il numero Z: "};
  for (const auto& c : cases) {
    const Outcome o = run_on(c.chunks);
    std::string expected_out = banner;
    for (int p = 0; p < c.prompts_written; ++p) expected_out += prompt_texts[p];
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, expected_out);
    EXPECT_EQ(o.err, "\nErrore: impossibile leggere " + c.subject + ".\n");
    // The clock stays unread until all four numbers are in.
    EXPECT_EQ(o.clock_reads, 0);
  }
}

TEST(Run, KOutOfRangeStopsBeforeTheProgressLine) {
  // -1 and 1073741823 are the first values outside the range on either side, the other two the
  // extremes of 32 bits.
  for (const std::string k : {"-1", "1073741823", "2147483647", "-2147483648"}) {
    const Outcome o = run_on({"10 6 " + k + " 2 x"});
    EXPECT_EQ(o.status, 1) << k;
    // All four prompts appear, so K is judged only after Z has been read as well.
    EXPECT_EQ(o.out, banner + prompts) << k;
    EXPECT_EQ(o.err, "\nErrore: K deve essere compreso tra 0 e 1073741822.\n") << k;
  }
}

TEST(Run, TerminalSeesEveryItemAtOnce) {
  const Outcome o = run_on({"8\n", "6\n", "3\n", "2\n", "x\n"}, true);
  EXPECT_EQ(o.status, 0);
  // Stepping back 13 from the end is valid only with that many writes, hence the fatal check.
  ASSERT_GE(o.writes.size(), 13U);
  const std::vector<std::string> tail(o.writes.end() - 13, o.writes.end());
  EXPECT_EQ(tail, (std::vector<std::string>{" elementi, estraendone ", "3", " con rimessa ",
                                            "se ne ottengano al massimo esattamente ", "2",
                                            " uguali, e': ", "3", " / ", "8", " = ", "0.375", "\n",
                                            closing}));
}

TEST(Run, PipeGetsTheProgressLineWithTheReport) {
  const Outcome o = run_on({"8\n6\n3\n2\n", "x\n"});
  // One write before each of the four number reads, the report, the closing read.
  ASSERT_EQ(o.writes.size(), 6U);
  EXPECT_EQ(o.writes[3], "Digitare il numero Z: ");
  // No read falls between the progress line and the report, so on a pipe they leave in one write.
  EXPECT_EQ(o.writes[4], progress + report("6", "3", "2", "3 / 8 = 0.375"));
  EXPECT_EQ(o.writes[5], closing);
}

TEST(Run, ClosingRead) {
  EXPECT_EQ(run_on({"8\n6\n3\n2 x\n", "never read\n"}).chunks_read, 1U);
  // Blank chunks do not satisfy the closing read: the numbers, two blanks and "x" make four
  // chunks, and the fifth stays unread.
  EXPECT_EQ(run_on({"8\n6\n3\n2\n", "\n", "  \n", "x\n", "never read\n"}).chunks_read, 4U);
  // Input that ends before the closing character still counts as a normal finish.
  const Outcome ended = run_on({"8\n6\n3\n2\n"});
  EXPECT_EQ(ended.status, 0);
  EXPECT_TRUE(ended.out.ends_with(closing));
}

TEST(Run, FailedOutputIsSilentAndTheRunCompletes) {
  MemoryPlatform platform({"8 6 3 2 x"});
  platform.fail_output = true;
  EXPECT_EQ(run(platform), 0);
  // After the first write fails no other is tried, where a working pipe gets six.
  EXPECT_EQ(platform.writes.size(), 1U);
  EXPECT_EQ(platform.err, "");
}

TEST(Run, AllocatesNothingButTheDrawsBuffer) {
  const struct {
    std::string_view typed;
    std::size_t allocations;
    int status;
  } cases[] = {
      {"20 365 23 1 x", 1, 0},  // the dialogue, the trials, the report
      {"20 365 abc", 0, 1},     // a number that cannot be read
      {"20 365 -3 1 x", 0, 1},  // K out of range
  };
  for (const auto& c : cases) {
    // Built before the first count, so that its own setup stays out of the difference.
    dialogue::TextPlatform platform(c.typed);
    const allocation_count::Counts before = allocation_count::now();
    EXPECT_EQ(run(platform), c.status) << c.typed;
    const allocation_count::Counts after = allocation_count::now();
    EXPECT_EQ(after.allocations - before.allocations, c.allocations) << c.typed;
    if (c.allocations == 1) {
      // K = 23 draws and the sentinel slot make 24 elements. The size is checked only when the run
      // allocated, as otherwise it would belong to some earlier allocation.
      EXPECT_EQ(after.last_size, 24U * sizeof(std::int32_t)) << c.typed;
    }
    EXPECT_FALSE(platform.out.empty()) << c.typed;
  }
}
