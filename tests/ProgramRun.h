#pragma once
// The project's programs run as a user or a script starts them: each test has a folder of its own
// for the programs' files and their standard output and error, removed after the test.
#include <fcntl.h>
#include <signal.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "tests/Waiting.h"

extern char** environ;

namespace program_testing {

struct TRun {
  int Status = -1;  // the exit status; -1 when the program did not exit by itself
  std::string Out;
  std::string Err;
};

inline std::string Contents(const std::string& Path) {
  std::ifstream File(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
}

class TPrograms : public testing::Test {
 protected:
  TPrograms() {
    std::string Template = testing::TempDir() + "tavrin-programs-XXXXXX";
    EXPECT_NE(mkdtemp(Template.data()), nullptr);
    Folder = Template + "/";
  }
  ~TPrograms() override { std::filesystem::remove_all(Folder); }

  std::string Path(std::string_view Name) const { return Folder + std::string(Name); }

  // Starts Program with Arguments (bytes as given) in Environment ("NAME=value"; this process's
  // when none), its standard output into a pipe when Pipe is given, else into a file, its standard
  // error into a file.
  pid_t Start(const char* Program, const std::vector<std::string>& Arguments, int* Pipe = nullptr,
              const std::vector<std::string>* Environment = nullptr) {
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    int Fds[2] = {-1, -1};
    if (Pipe) {
      EXPECT_EQ(pipe(Fds), 0);
      posix_spawn_file_actions_adddup2(&Actions, Fds[1], STDOUT_FILENO);
      posix_spawn_file_actions_addclose(&Actions, Fds[0]);
    } else {
      posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, Path("stdout").c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    posix_spawn_file_actions_addopen(&Actions, STDERR_FILENO, Path("stderr").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> Argv{const_cast<char*>(Program)};
    for (const std::string& Argument : Arguments)
      Argv.push_back(const_cast<char*>(Argument.c_str()));
    Argv.push_back(nullptr);
    std::vector<char*> Envp;
    if (Environment) {
      for (const std::string& Entry : *Environment)
        Envp.push_back(const_cast<char*>(Entry.c_str()));
      Envp.push_back(nullptr);
    }
    // The program starts with SIGPIPE as a shell gives it, whatever this process did with it
    // (libmosquitto ignores it here, and an ignored signal would be inherited).
    posix_spawnattr_t Attributes;
    posix_spawnattr_init(&Attributes);
    sigset_t Default;
    sigemptyset(&Default);
    sigaddset(&Default, SIGPIPE);
    posix_spawnattr_setsigdefault(&Attributes, &Default);
    posix_spawnattr_setflags(&Attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t Pid = -1;
    EXPECT_EQ(posix_spawn(&Pid, Program, &Actions, &Attributes, Argv.data(),
                          Environment ? Envp.data() : environ),
              0)
        << Program;
    posix_spawn_file_actions_destroy(&Actions);
    posix_spawnattr_destroy(&Attributes);
    if (Pipe) {
      close(Fds[1]);
      *Pipe = Fds[0];
    }
    return Pid;
  }

  // Waits for the program, which is killed when it does not end within the patience; Out: its
  // standard output when it went into a pipe.
  TRun Finish(pid_t Pid, std::string Out = "") {
    TRun Result;
    if (Pid <= 0) return Result;  // it did not start
    int Status = 0;
    if (!test_waiting::Ended(Pid, Status)) {
      ADD_FAILURE() << "the program did not end; killed";
      return Result;
    }
    EXPECT_TRUE(WIFEXITED(Status)) << "ended by signal " << strsignal(WTERMSIG(Status));
    if (WIFEXITED(Status)) Result.Status = WEXITSTATUS(Status);
    Result.Out = Out.empty() ? Contents(Path("stdout")) : std::move(Out);
    Result.Err = Contents(Path("stderr"));
    return Result;
  }

  TRun Run(const char* Program, const std::vector<std::string>& Arguments,
           const std::vector<std::string>* Environment = nullptr) {
    return Finish(Start(Program, Arguments, nullptr, Environment));
  }

  std::string Folder;  // ends in '/'
};

}  // namespace program_testing
