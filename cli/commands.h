#pragma once

// Entry points of the headless commands; argv[0] is the command's name.
namespace tsifrant::cli {

int RunEval(int argc, char** argv);

}  // namespace tsifrant::cli
