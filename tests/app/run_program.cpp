/*
 * Runs other programs for the tests in two ways. RunProgram goes from spawn to exit in one call,
 * catching both output streams in temporary files. RunningProgram holds two pipes to a live
 * program: Write feeds one, ReadUntil takes delimited pieces from the other through the read_
 * buffer, and Finish closes the input and collects the status. Both build their argument and
 * environment arrays with the same helpers.
 */
#include "run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

// The pointers lead into the strings of `words`, which must outlive the result unchanged; the
// closing null ends the array for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& words)
{
    std::vector<char*> pointers;
    for (std::string& w : words)
        pointers.push_back(w.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::vector<std::string> WithEnvironment(const std::vector<std::string>& environment)
{
    // The caller's entries come first, so a lookup that takes the first match, as glibc's getenv
    // does, prefers them to inherited ones of the same name.
    std::vector<std::string> env = environment;
    for (char** e = environ; *e != nullptr; ++e)
        env.emplace_back(*e);
    return env;
}

} // namespace

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& environment, const std::string& directory)
{
    char folder[] = "/tmp/kuvek-run-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        return {};
    const std::string out = std::string(folder) + "/out", err = std::string(folder) + "/err";

    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv = Pointers(words);
    std::vector<std::string> env = WithEnvironment(environment);
    std::vector<char*> envp = Pointers(env);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!directory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    ProgramRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        // Status stays -1 when a signal ended the program. The files are read after this wait,
        // when the program has finished writing.
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
            run.Status = WEXITSTATUS(status);
        run.Out = FileText(out);
        run.Err = FileText(err);
    }
    posix_spawn_file_actions_destroy(&actions);
    std::remove(out.c_str());
    std::remove(err.c_str());
    rmdir(folder);
    return run;
}

RunningProgram::RunningProgram(const std::string& program, const std::vector<std::string>& args,
                               const std::vector<std::string>& environment)
{
    int in[2], out[2];
    // Close-on-exec keeps these descriptors out of spawned programs, while the dup2 copies at 0
    // and 1 survive. A stray copy of the write end would keep a program from seeing the end of its
    // input.
    if (pipe2(in, O_CLOEXEC) != 0)
        return;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<std::string> env = WithEnvironment(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, Pointers(words).data(), Pointers(env).data()) == 0)
        pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    input_ = in[1];
    output_ = out[0];
    // A program that has gone must not end the test with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
}

RunningProgram::~RunningProgram()
{
    // kill with a pid of -1 would signal every process it may reach, hence the guard; Finish then
    // reaps the program.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        Finish();
    }
    if (output_ >= 0)
        close(output_);
}

bool RunningProgram::Write(const std::string& text)
{
    std::size_t done = 0;
    while (input_ >= 0 && done < text.size()) {
        const ssize_t n = write(input_, text.data() + done, text.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return done == text.size();
}

std::string RunningProgram::ReadUntil(const std::string& end, int timeoutMs)
{
    for (;;) {
        // Text left over is searched before waiting: with "a\n\nb" held and "\n\n" sought, "a\n\n"
        // is returned and "b" stays for the next call.
        const std::size_t found = read_.find(end);
        if (found != std::string::npos) {
            std::string text = read_.substr(0, found + end.size());
            read_.erase(0, found + end.size());
            return text;
        }
        pollfd ready{output_, POLLIN, 0};
        if (poll(&ready, 1, timeoutMs) <= 0)
            return {};
        char chunk[4096];
        const ssize_t n = read(output_, chunk, sizeof chunk);
        if (n <= 0)
            return {};
        read_.append(chunk, static_cast<std::size_t>(n));
    }
}

int RunningProgram::Finish()
{
    // The input closes before the wait, since a program that reads until its input ends would
    // otherwise never exit.
    if (input_ >= 0) {
        close(input_);
        input_ = -1;
    }
    if (pid_ <= 0)
        return -1;
    int status = 0;
    const bool exited = waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status);
    // With the pid forgotten, a second Finish returns -1 and the destructor sends no signal.
    pid_ = -1;
    return exited ? WEXITSTATUS(status) : -1;
}
