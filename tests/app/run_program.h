#pragma once
#include <string>
#include <vector>

struct ProgramRun {
    int Status = -1; // exit status; -1 if it did not exit normally
    std::string Out;
    std::string Err;
};

// Runs `program` with `args`, with `environment` ("NAME=value") added to this process's own, in the
// working directory `directory` (empty: this one), and waits for it.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& environment = {}, const std::string& directory = {});
