// SPDX-License-Identifier: MIT
// End-to-end tests of the built program over pipes, on every platform it is built for: the
// texts arrive with the platform's line ends.
#include <gtest/gtest.h>

#include <string>

#include "child_process.hpp"
#include "dialogue_texts.hpp"

using namespace dialogue;
using child::native_lines;
using child::run_program;

TEST(ProgramOverPipes, CompleteRun) {
  // With N = 0 every draw is 0, so the result does not depend on the seed.
  const child::Finished f = run_program("1000\n0\n5\n5\nx\n");
  EXPECT_EQ(f.status, 0);
  EXPECT_EQ(f.out, native_lines(banner + prompts + progress +
                                "La frequenza per cui in un insieme di 0 elementi, estraendone 5 "
                                "con rimessa se ne ottengano al massimo esattamente 5 uguali, "
                                "e': 1000 / 1000 = 1\n" +
                                closing));
  EXPECT_EQ(f.err, "");
}

TEST(ProgramOverPipes, EndOfInputAtTheClosingPrompt) {
  for (const std::string typed : {"3 6 0 1", "3 6 0 1\n\x1A x\n"}) {
    const child::Finished f = run_program(typed);
    EXPECT_EQ(f.status, 0) << testing::PrintToString(typed);
    EXPECT_TRUE(f.out.ends_with(native_lines("e': 3 / 3 = 1\n" + closing)))
        << testing::PrintToString(typed);
  }
}

TEST(ProgramOverPipes, RefusedNumbers) {
  const child::Finished empty = run_program("");
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.out, native_lines(banner + "Digitare il numero di prove: "));
  EXPECT_EQ(empty.err, native_lines("\nErrore: impossibile leggere il numero di prove.\n"));
  const child::Finished bad_k = run_program("10 6 -3 2 x");
  EXPECT_EQ(bad_k.status, 1);
  EXPECT_EQ(bad_k.out, native_lines(banner + prompts));
  EXPECT_EQ(bad_k.err, native_lines("\nErrore: K deve essere compreso tra 0 e 1073741822.\n"));
}

TEST(ProgramOverPipes, BufferRefusedUnderAMemoryLimit) {
  if (child::built_with_sanitizers())
    GTEST_SKIP() << "the sanitizers' own reservations exceed the limit";
  if (!child::can_limit_memory())
    GTEST_SKIP() << "no memory limit can be set for the program here (CI sets one from outside)";
  // The largest K is accepted and reaches the allocation, like any K the memory cannot hold.
  for (const std::string K : {"100000000", "1073741822"}) {
    const child::Finished f = run_program("10 6 " + K + " 2 x", {.address_space = 256U << 20});
    EXPECT_EQ(f.status, 3) << "K = " << K;
    EXPECT_EQ(f.out, banner + prompts) << "K = " << K;  // the buffered progress line is dropped
    EXPECT_EQ(f.err, "\nAbnormal program termination\n") << "K = " << K;
  }
}

TEST(ProgramOverPipes, ClosedOutputIsNotFatal) {
  const child::Finished f = run_program("1000 6 3 2 x", {.close_output = true});
  EXPECT_EQ(f.status, 0);
  EXPECT_EQ(f.err, "");
}
