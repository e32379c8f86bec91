// End-to-end tests of the built program: over pipes, and in a pseudo-terminal.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>

#include "dialogue_texts.hpp"

namespace {

const char* const program = FREQUENZA_PROGRAM;

using namespace dialogue;

struct Finished {
  int status = -1;  // the exit status, or -1 when a signal ended the program
  std::string out;
  std::string err;
};

struct Options {
  bool close_output = false;  // standard output is a pipe nobody reads
  rlim_t address_space = 0;   // a memory limit for the child, when not 0
};

std::string read_all(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

Finished run_over_pipes(const std::string& input, Options options = {}) {
  int in[2], out[2], err[2];
  EXPECT_EQ(pipe(in), 0);
  EXPECT_EQ(pipe(out), 0);
  EXPECT_EQ(pipe(err), 0);
  if (options.close_output) close(out[0]);
  const pid_t child = fork();
  if (child == 0) {
    if (options.address_space != 0) {
      const rlimit limit{options.address_space, options.address_space};
      setrlimit(RLIMIT_AS, &limit);
    }
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  std::signal(SIGPIPE, SIG_IGN);
  EXPECT_EQ(write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  close(in[1]);
  Finished f;
  if (!options.close_output) {
    f.out = read_all(out[0]);
    close(out[0]);
  }
  f.err = read_all(err[0]);
  close(err[0]);
  int status = 0;
  waitpid(child, &status, 0);
  f.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return f;
}

bool built_with_sanitizers() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#endif
#endif
  return false;
}

}  // namespace

TEST(ProgramOverPipes, CompleteRun) {
  // With N = 0 every draw is 0, so the result does not depend on the seed.
  const Finished f = run_over_pipes("1000\n0\n5\n5\nx\n");
  EXPECT_EQ(f.status, 0);
  EXPECT_EQ(f.out, banner + prompts + progress +
                       "La frequenza per cui in un insieme di 0 elementi, estraendone 5 con "
                       "rimessa se ne ottengano al massimo esattamente 5 uguali, e': 1000 / "
                       "1000 = 1\n" +
                       closing);
  EXPECT_EQ(f.err, "");
}

TEST(ProgramOverPipes, EndOfInputAtTheClosingPrompt) {
  const Finished f = run_over_pipes("3 6 0 1");
  EXPECT_EQ(f.status, 0);
  EXPECT_TRUE(f.out.ends_with("e': 3 / 3 = 1\n" + closing));
}

TEST(ProgramOverPipes, RefusedNumbers) {
  EXPECT_EQ(run_over_pipes("").err, "Errore: impossibile leggere il numero di prove.\n");
  const Finished bad_k = run_over_pipes("10 6 -3 2 x");
  EXPECT_EQ(bad_k.status, 1);
  EXPECT_EQ(bad_k.out, banner + prompts);
  EXPECT_EQ(bad_k.err, "Errore: K deve essere compreso tra 0 e 1073741822.\n");
}

TEST(ProgramOverPipes, BufferRefusedUnderAMemoryLimit) {
  if (built_with_sanitizers()) GTEST_SKIP() << "the sanitizers' own reservations exceed the limit";
  const Finished f = run_over_pipes("10 6 100000000 2 x", {.address_space = 256U << 20});
  EXPECT_EQ(f.status, 3);
  EXPECT_EQ(f.out, banner + prompts);  // the buffered progress line is dropped
  EXPECT_EQ(f.err, "\nAbnormal program termination\n");
}

TEST(ProgramOverPipes, ClosedOutputIsNotFatal) {
  const Finished f = run_over_pipes("1000 6 3 2 x", {.close_output = true});
  EXPECT_EQ(f.status, 0);
  EXPECT_EQ(f.err, "");
}

namespace {

// The program in a pseudo-terminal, read with a deadline so that a wrong wait fails the test
// instead of hanging it.
class Terminal {
 public:
  Terminal() {
    child_ = forkpty(&master_, nullptr, nullptr, nullptr);
    if (child_ == 0) {
      execl(program, program, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Terminal() {
    if (child_ > 0 && !finished_) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    close(master_);
  }

  // Reads until `text` has been shown; false when it has not within the deadline.
  bool shows(const std::string& text, std::chrono::seconds deadline = std::chrono::seconds(20)) {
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
    while (!ended()) read_some(50);
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  }
  int signal() {
    while (!ended()) read_some(50);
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
