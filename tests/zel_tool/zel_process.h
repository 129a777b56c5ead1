// Runs the built zel tool as a process of its own, reading what it reports
// on stderr as it goes, for tests that kill it or what it writes to.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace zeltest {

inline const std::string kZel = std::string(ZEL_BINARY_DIR) + "/bin/zel";

class Scratch {
 public:
  Scratch() {
    char pattern[] = "/tmp/zel_each_XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~Scratch() { std::filesystem::remove_all(path_); }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  std::string write(const std::string& name, const std::string& content) const {
    std::ofstream(file(name), std::ios::binary) << content;
    return file(name);
  }

 private:
  std::string path_;
};

struct Finished {
  int status = -1;
  std::string err;
};

// Runs zel with args, its stderr read line by line; onLine may return true to
// have the process killed (SIGKILL) at once.
template <typename OnLine>
Finished runZel(const std::vector<std::string>& args, OnLine onLine) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    std::vector<char*> argv{const_cast<char*>(kZel.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(kZel.c_str(), argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  Finished done;
  FILE* err = fdopen(pipeFds[0], "r");
  char line[4096];
  bool killed = false;
  while (fgets(line, sizeof line, err) != nullptr) {
    done.err += line;
    if (!killed && onLine(std::string(line))) {
      kill(pid, SIGKILL);
      killed = true;
    }
  }
  fclose(err);
  int status = 0;
  waitpid(pid, &status, 0);
  done.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  return done;
}

inline Finished runZel(const std::vector<std::string>& args) {
  return runZel(args, [](const std::string&) { return false; });
}

// The numbers the tool reported in its "committed through record N (W
// written)" lines.
inline std::vector<int64_t> committedReports(const std::string& err) {
  std::vector<int64_t> through;
  std::regex line("committed through record ([0-9]+) \\(([0-9]+) written\\)");
  for (auto it = std::sregex_iterator(err.begin(), err.end(), line); it != std::sregex_iterator(); ++it) {
    through.push_back(std::stoll((*it)[1]));
  }
  return through;
}

}  // namespace zeltest
