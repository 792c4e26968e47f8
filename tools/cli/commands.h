#pragma once

// One function per kuvek-cli command; argv[0] is the command name.
int RunMatchCommand(int argc, char** argv);
int RunBenchCommand(int argc, char** argv);
int RunLinesCommand(int argc, char** argv);
int RunSearchCommand(int argc, char** argv);
int RunReplayCommand(int argc, char** argv);
int RunAnalyseCommand(int argc, char** argv);
int RunHostCommand(int argc, char** argv);
int RunJoinCommand(int argc, char** argv);
int RunGamesCommand(int argc, char** argv);
