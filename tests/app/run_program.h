#pragma once
#include <string>
#include <vector>

// The whole of a file; empty when there is none.
std::string FileText(const std::string& path);

struct ProgramRun {
    int Status = -1; // exit status; -1 if it did not exit normally
    std::string Out;
    std::string Err;
};

// Runs `program` with `args`, with `environment` ("NAME=value") added to this process's own, in the
// working directory `directory` (empty: this one), and waits for it.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& environment = {}, const std::string& directory = {});

// A program that runs beside the test, fed through its standard input and read from its standard
// output (its error output goes to the test's own).
class RunningProgram {
public:
    RunningProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& environment = {});
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Started() const { return pid_ > 0; }
    bool Write(const std::string& text);
    // The output up to and with the first `end` not read before; empty when the program ended or
    // `timeoutMs` passed first.
    std::string ReadUntil(const std::string& end, int timeoutMs);
    // Closes the program's input and waits for it to exit: its status, -1 if it did not exit normally.
    int Finish();

private:
    int pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string read_;
};
