// SPDX-License-Identifier: MIT
#include "child_process.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <vector>
#endif

namespace child {
namespace {

// The program under test, and on a cross build the emulator that runs it ("" when none).
const char* const program = FREQUENZA_PROGRAM;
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

void exec_program() {
  if (*emulator != '\0') {
    execlp(emulator, emulator, program, static_cast<char*>(nullptr));
  } else {
    execl(program, program, static_cast<char*>(nullptr));
  }
  _exit(127);
}

bool can_limit_memory() {
  // An emulator reserves address space of its own, far beyond the program's.
  return *emulator == '\0';
}

Finished run_program(const std::string& input, Options options) {
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
  if (options.close_output) close(out[0]);
  const pid_t pid = fork();
  if (pid == 0) {
    if (options.address_space != 0) {
      const rlimit limit{options.address_space, options.address_space};
      setrlimit(RLIMIT_AS, &limit);
    }
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    exec_program();
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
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
