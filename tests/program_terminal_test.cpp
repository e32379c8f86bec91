// SPDX-License-Identifier: MIT
// End-to-end tests of the built program in a pseudo-terminal (POSIX only).
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>

#include "child_process.hpp"
#include "dialogue_texts.hpp"

namespace {

using namespace dialogue;

// The program in a pseudo-terminal, read with a deadline so that a wrong wait fails the test
// instead of hanging it.
class Terminal {
 public:
  // `address_space`, when not 0, limits the child's memory.
  explicit Terminal(std::size_t address_space = 0) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    const char* name = ptsname(master_);
    if (name == nullptr) return;
    child_ = child::start_program({.terminal = name}, address_space);
  }
  ~Terminal() {
    if (child_ > 0 && !finished_) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  // Reads until `text` has been shown; false when it has not within the deadline.
  bool shows(const std::string& text, std::chrono::seconds deadline = std::chrono::seconds(120)) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (screen_.find(text, seen_) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          until - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !read_some(static_cast<int>(left.count()))) return false;
    }
    seen_ = screen_.find(text, seen_) + text.size();
    return true;
  }
  void type(const std::string& keys) const {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  // True when the program has not ended within `wait`.
  bool still_running(std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < until) {
      if (ended()) return false;
      read_some(20);
    }
    return !ended();
  }
  // The exit status once the program ends, or -1 when a signal ended it.
  int status() {
    finish();
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  }
  int signal() {
    finish();
    return WIFSIGNALED(status_) ? WTERMSIG(status_) : 0;
  }
  const std::string& screen() const { return screen_; }

 private:
  bool read_some(int milliseconds) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, milliseconds) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    screen_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
  // Reads the screen to its end before the program is waited for: its last bytes can still be
  // in the terminal when its exit is already seen. The end is EIO (or EOF) on the master, once
  // the program's side of the terminal is closed; a program that never ends is killed at the
  // deadline, so that the test fails instead of hanging.
  void finish() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (;;) {
      pollfd p{master_, POLLIN, 0};
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          until - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        kill(child_, SIGKILL);
        break;
      }
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buffer[4096];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      screen_.append(buffer, static_cast<std::size_t>(n));
    }
    if (!finished_ && waitpid(child_, &status_, 0) == child_) finished_ = true;
  }
  bool ended() {
    if (!finished_ && waitpid(child_, &status_, WNOHANG) == child_) finished_ = true;
    return finished_;
  }

  int master_ = -1;
  pid_t child_ = -1;
  bool finished_ = false;
  int status_ = 0;
  std::string screen_;
  std::size_t seen_ = 0;
};

}  // namespace

TEST(ProgramInATerminal, PromptsBeforeEachWaitAndTheClosingLine) {
  Terminal t;
  ASSERT_TRUE(t.shows("Digitare il numero di prove: ")) << t.screen();
  t.type("20\n");
  ASSERT_TRUE(t.shows("Digitare il numero N: ")) << t.screen();
  t.type("6\n");
  ASSERT_TRUE(t.shows("Digitare il numero K: ")) << t.screen();
  t.type("0\n");
  ASSERT_TRUE(t.shows("Digitare il numero Z: ")) << t.screen();
  t.type("1\n");
  // The terminal turns each line end into a carriage return and a line feed.
  ASSERT_TRUE(
      t.shows("e': 20 / 20 = 1\r\n\r\n\r\nInserire un numero e digitare invio per terminare..."))
      << t.screen();
  t.type("\n");
  EXPECT_TRUE(t.still_running(std::chrono::milliseconds(300))) << "an empty line ended it";
  t.type("x\n");
  EXPECT_EQ(t.status(), 0);
}

TEST(ProgramInATerminal, ProgressLineShowsWhileTheTrialsRun) {
  Terminal t;
  ASSERT_TRUE(t.shows("Digitare il numero di prove: "));
  // Far more work than the test waits for; Ctrl+C ends it by the default action.
  t.type("2000000000 100000 100000 2\n");
  ASSERT_TRUE(t.shows(" Sto calcolando....... ")) << t.screen();
  EXPECT_TRUE(t.still_running(std::chrono::milliseconds(200)));
  EXPECT_EQ(t.screen().find("La frequenza"), std::string::npos);
  t.type("\x03");
  EXPECT_EQ(t.signal(), SIGINT);
}

TEST(ProgramInATerminal, ProgressLineShownBeforeTheBufferIsRefused) {
  if (child::built_with_sanitizers())
    GTEST_SKIP() << "the sanitizers' own reservations exceed the limit";
  if (!child::can_limit_memory())
    GTEST_SKIP() << "no memory limit can be set for the program here (CI sets one from outside)";
  Terminal t(256U << 20);
  ASSERT_TRUE(t.shows("Digitare il numero di prove: "));
  t.type("10 6 1073741822 2\n");
  ASSERT_TRUE(t.shows(" Sto calcolando....... \r\n\r\n\r\n")) << t.screen();
  EXPECT_EQ(t.status(), 3);
  EXPECT_NE(t.screen().find("\r\nAbnormal program termination\r\n"), std::string::npos)
      << t.screen();
}
