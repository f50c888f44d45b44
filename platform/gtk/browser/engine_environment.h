// Options of the engine's JavaScript machine that only its environment carries: each web
// process reads them when it starts, from the environment it inherits from the program.
#pragma once

// Sets them, each unless the user's environment already has it. Call first thing in main,
// while the process still has only one thread (the environment is not safe to change later).
void PrepareEngineEnvironment();
