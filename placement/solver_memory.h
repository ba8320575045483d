// What the exact solvers leave behind on a thread. GLPK keeps an environment per thread until it
// is freed, so a worker thread that solved frees it before it ends. Depends on nothing public.
#pragma once

// Frees GLPK's memory of the calling thread. Only between solves: no program of GLPK may exist.
void release_solver_memory();
