// Runs a program as a child: fork, its streams redirected, chdir, exec, wait; and whole files.
#include "tests/support/program_run.h"

#include <fcntl.h>  // open for the child's redirections
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

int run_program(const std::string& program, const std::vector<std::string>& args, const std::filesystem::path& work_dir,
                const std::filesystem::path& stdin_file, const std::filesystem::path& stdout_file,
                const std::filesystem::path& stderr_file) {
  // argv points into these strings, so the vector is filled before any address is taken; growing
  // it afterwards could leave those pointers dangling.
  std::vector<std::string> words = {program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    // Opened before chdir, so relative stream paths count from the caller's folder, while execv
    // resolves a relative program path from work_dir.
    const int in = open(stdin_file.c_str(), O_RDONLY);
    const int out = open(stdout_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Two separate opens of one file would keep separate offsets, and the streams would overwrite
    // each other.
    const int err =
        stderr_file == stdout_file ? out : open(stderr_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || chdir(work_dir.c_str()) != 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails; _exit skips the exit handlers and stdio buffers copied from
    // the parent, and the caller gets 127.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}
