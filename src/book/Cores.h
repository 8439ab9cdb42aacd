#pragma once

// The cores the program may run on now: its processor affinity where the system tells
// it (so that a program started under `taskset` counts only those), else the machine's.
int coresAvailable();
