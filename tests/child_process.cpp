// SPDX-License-Identifier: MIT
#include "child_process.hpp"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>
#endif

namespace child {
namespace {

// The program under test: the one named by FREQUENZA_PROGRAM in the environment, an installed
// one for instance, or else the one this build made. On a cross build, the emulator that runs
// it ("" when none).
const char* const program = [] {
  const char* const chosen = std::getenv("FREQUENZA_PROGRAM");
  return chosen != nullptr && *chosen != '\0' ? chosen : FREQUENZA_PROGRAM;
}();
const char* const emulator = FREQUENZA_EMULATOR;

}  // namespace

#ifdef _WIN32

namespace {

struct Pipe {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
};

// A pipe whose `child_end` is inherited by the child and whose other end is not.
Pipe make_pipe(bool child_reads) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  Pipe p;
  CreatePipe(&p.read, &p.write, &inherit, 1 << 16);
  SetHandleInformation(child_reads ? p.write : p.read, HANDLE_FLAG_INHERIT, 0);
  return p;
}

std::string read_all(HANDLE h) {
  std::string text;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
  return text;
}

}  // namespace

bool can_limit_memory() {
  return false;
}

Finished run_program(const std::string& input, Options options) {
  const Pipe in = make_pipe(true), out = make_pipe(false), err = make_pipe(false);
  if (options.close_output) CloseHandle(out.read);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in.read;
  startup.hStdOutput = out.write;
  startup.hStdError = err.write;
  PROCESS_INFORMATION process{};
  std::string command_line = std::string("\"") + program + "\"";
  Finished f;
  if (!CreateProcessA(program, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process))
    return f;
  for (HANDLE h : {in.read, out.write, err.write}) CloseHandle(h);
  DWORD put = 0;
  WriteFile(in.write, input.data(), static_cast<DWORD>(input.size()), &put, nullptr);
  CloseHandle(in.write);
  if (!options.close_output) {
    f.out = read_all(out.read);
    CloseHandle(out.read);
  }
  f.err = read_all(err.read);
  CloseHandle(err.read);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  f.status = static_cast<int>(code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return f;
}

std::string native_lines(const std::string& text) {
  std::string crlf;
  for (const char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

#else

namespace {

std::string read_all(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

}  // namespace

namespace {

// The emulator's words, separated by "|", then the program.
std::vector<std::string> command_words() {
  std::vector<std::string> words;
  for (const char* word = emulator; *word != '\0';) {
    const char* end = std::strchr(word, '|');
    if (end == nullptr) end = word + std::strlen(word);
    words.emplace_back(word, end);
    word = *end == '|' ? end + 1 : end;
  }
  words.emplace_back(program);
  return words;
}

}  // namespace

bool can_limit_memory() {
  // An emulator reserves address space of its own, far beyond the program's.
#if defined(__linux__)
  return *emulator == '\0';
#else
  return false;
#endif
}

// Started by posix_spawn rather than by fork and exec: a forked child of a dynamically linked
// program hangs under qemu-i386, while a spawned one starts everywhere.
pid_t start_program(const Streams& streams, std::size_t address_space) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  if (streams.terminal != nullptr) {
    // A session of its own, whose controlling terminal is the first terminal it opens.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    posix_spawn_file_actions_addopen(&actions, 0, streams.terminal, O_RDWR, 0);
    posix_spawn_file_actions_adddup2(&actions, 0, 1);
    posix_spawn_file_actions_adddup2(&actions, 0, 2);
  } else {
    posix_spawn_file_actions_adddup2(&actions, streams.in, 0);
    posix_spawn_file_actions_adddup2(&actions, streams.out, 1);
    posix_spawn_file_actions_adddup2(&actions, streams.err, 2);
  }
  std::vector<std::string> words = command_words();
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
#if defined(__linux__)
  // Set before the program is given its input, and so before it asks for the buffer.
  if (pid > 0 && address_space != 0) {
    const rlimit limit{address_space, address_space};
    prlimit(pid, RLIMIT_AS, &limit, nullptr);
  }
#else
  static_cast<void>(address_space);
#endif
  return pid;
}

Finished run_program(const std::string& input, Options options) {
  // Close-on-exec, so that the program holds only the ends it is given as 0, 1 and 2.
  int in[2], out[2], err[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
    return {};
  if (options.close_output) close(out[0]);
  const pid_t pid = start_program({in[0], out[1], err[1]}, options.address_space);
  close(in[0]);
  close(out[1]);
  close(err[1]);
  if (pid <= 0) return {};
  std::signal(SIGPIPE, SIG_IGN);
  // The input fits the pipe's buffer, so this write does not wait for the child.
  if (write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) return {};
  close(in[1]);
  Finished f;
  if (!options.close_output) {
    f.out = read_all(out[0]);
    close(out[0]);
  }
  f.err = read_all(err[0]);
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  f.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return f;
}

std::string native_lines(const std::string& text) {
  return text;
}

#endif

}  // namespace child
